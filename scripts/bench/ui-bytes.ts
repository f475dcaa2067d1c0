// The UI's size as the shell stores it: each file Brotli-compressed at the highest quality. The
// whole UI, and apart from it what a start loads first. The budgets (core views, added features)
// are counted by module in scripts/ui-budget.mjs.
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join, posix } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

export interface Size {
  plain: number;
  stored: number;
}

export interface StartSize {
  /** The page's scripts and every module they import statically, by path under the UI's root. */
  scripts: string[];
  styles: string[];
  script: Size;
  style: Size;
}

function sizeOf(files: string[]): Size {
  let stored = 0;
  let plain = 0;
  for (const file of files) {
    const bytes = readFileSync(file);
    stored += brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }).length;
    plain += bytes.length;
  }
  return { stored, plain };
}

export function storedUiBytes(dir: string): Size {
  const files = (d: string): string[] =>
    readdirSync(d, { withFileTypes: true }).flatMap((e) =>
      e.isDirectory() ? files(join(d, e.name)) : [join(d, e.name)],
    );
  return sizeOf(files(dir));
}

const attributes = (tag: string): Record<string, string> =>
  Object.fromEntries([...tag.matchAll(/([\w-]+)\s*=\s*"([^"]*)"/g)].map((m) => [m[1]!.toLowerCase(), m[2]!]));

/** Paths as the page names them, made relative to the UI's root: "/assets/x.js" → "assets/x.js". */
const underRoot = (from: string, name: string): string => posix.normalize(posix.join(from, name)).replace(/^\/+/, '');

/**
 * What index.html has loaded before the first paint, however the build splits the UI: its
 * scripts (with the modules they preload or import statically, followed through every such
 * import; not those imported on demand) and its stylesheets.
 */
export function startBytes(dir: string): StartSize {
  const html = readFileSync(join(dir, 'index.html'), 'utf8');
  const scripts = new Set<string>();
  const styles = new Set<string>();
  const pending: string[] = [];
  for (const [tag] of html.matchAll(/<(?:script|link)\b[^>]*>/gi)) {
    const at = attributes(tag);
    const rel = at.rel?.toLowerCase();
    if (tag.toLowerCase().startsWith('<script') && at.src) pending.push(underRoot('/', at.src));
    else if (rel === 'modulepreload' && at.href) pending.push(underRoot('/', at.href));
    else if (rel === 'stylesheet' && at.href) styles.add(underRoot('/', at.href));
  }
  while (pending.length > 0) {
    const script = pending.pop()!;
    if (scripts.has(script) || !existsSync(join(dir, script))) continue;
    scripts.add(script);
    const code = readFileSync(join(dir, script), 'utf8');
    // `import … from"./x.js"` and `import"./x.js"`; `import("./x.js")` loads on demand.
    for (const m of code.matchAll(/\b(?:from|import)\s*["']([^"']+\.js)["']/g))
      pending.push(underRoot(`/${dirname(script)}`, m[1]!));
  }
  // Only files that exist were taken as scripts; a named stylesheet may be missing.
  const scriptList = [...scripts].sort();
  const styleList = [...styles].filter((name) => existsSync(join(dir, name))).sort();
  return {
    scripts: scriptList,
    styles: styleList,
    script: sizeOf(scriptList.map((name) => join(dir, name))),
    style: sizeOf(styleList.map((name) => join(dir, name))),
  };
}
