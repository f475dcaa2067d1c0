import { readFileSync } from 'node:fs';
import type { Plugin } from 'vite';
import { dropExports } from './cuts.js';
import { uiPackageUse } from './packageUse.js';
import { assertRelease, packageDir } from './release.js';

/**
 * The production modules of React's packages, the names the UI imports each by, and what the
 * other React packages read from it, as checked against the release given.
 */
const MODULES = [
  {
    pkg: 'react',
    release: '18.3.1',
    file: 'cjs/react.production.min.js',
    importedAs: ['react'],
    // react-dom and the JSX runtime reach React through its internals only.
    readByReact: ['__SECRET_INTERNALS_DO_NOT_USE_OR_YOU_WILL_BE_FIRED'],
  },
  {
    pkg: 'react-dom',
    release: '18.3.1',
    file: 'cjs/react-dom.production.min.js',
    importedAs: ['react-dom', 'react-dom/client'],
    readByReact: [],
  },
  {
    pkg: 'scheduler',
    release: '0.23.2',
    file: 'cjs/scheduler.production.min.js',
    importedAs: ['scheduler'],
    // What react-dom schedules its work with.
    readByReact: [
      ...['unstable_scheduleCallback', 'unstable_cancelCallback', 'unstable_shouldYield', 'unstable_requestPaint'],
      ...['unstable_now', 'unstable_getCurrentPriorityLevel', 'unstable_ImmediatePriority'],
      ...['unstable_UserBlockingPriority', 'unstable_NormalPriority', 'unstable_LowPriority', 'unstable_IdlePriority'],
    ],
  },
];

const REACT_PACKAGES = MODULES.map(({ pkg }) => pkg);
const SPECIFIERS = MODULES.flatMap(({ importedAs }) => importedAs);
const inReactPackage = (id: string) => REACT_PACKAGES.some((pkg) => packageDir(id, pkg) !== undefined);

/**
 * Removes from React's production modules the exports that neither the UI nor React itself
 * uses, so that minifying drops what only they reach. What the UI uses is read from its sources
 * at the start of each build; an import of React from anywhere else stops the build, as its use
 * could not be known.
 */
export function reactTrim(uiRoot: string): Plugin {
  const root = `${uiRoot.replaceAll('\\', '/').replace(/\/$/, '')}/`;
  let keep = new Map<string, ReadonlySet<string> | 'all'>();
  return {
    name: 'react-trim',
    apply: 'build',
    enforce: 'pre',
    buildStart() {
      const use = uiPackageUse(uiRoot, SPECIFIERS);
      keep = new Map(
        MODULES.map(({ pkg, importedAs, readByReact }) => {
          const uses = importedAs.map((specifier) => use.get(specifier) ?? new Set<string>());
          if (uses.includes('all')) this.warn(`the UI uses ${pkg} whole, so none of its exports can be left out`);
          const names = uses.flatMap((named) => (named === 'all' ? [] : [...named]));
          return [pkg, uses.includes('all') ? 'all' : new Set([...readByReact, ...names])];
        }),
      );
    },
    resolveId(source, importer) {
      if (!importer || !SPECIFIERS.includes(source)) return null;
      const path = importer.replaceAll('\\', '/');
      const fromUi = path.startsWith(root) && !path.includes('/node_modules/');
      if (!fromUi && !inReactPackage(path)) {
        this.error(`${importer} imports ${source}, whose unused exports the build removes by what the UI imports`);
      }
      return null;
    },
    load(id) {
      const production = MODULES.find(({ pkg, file }) => {
        const dir = packageDir(id, pkg);
        return dir !== undefined && id.replaceAll('\\', '/') === dir + file;
      });
      const kept = production && keep.get(production.pkg);
      if (!production || !kept || kept === 'all') return null;
      assertRelease(id, production.pkg, production.release);
      return dropExports(readFileSync(id, 'utf8'), kept);
    },
  };
}
