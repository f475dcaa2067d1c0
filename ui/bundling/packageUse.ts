import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { children, nameOf, parse, type SyntaxNode } from './syntax.js';

/** The names a source reads from a package, or `'all'` when it takes the module as a value. */
export type Use = ReadonlySet<string> | 'all';

const sourceOf = (node: SyntaxNode) => nameOf(node.source);
const isTypeOnly = (node: SyntaxNode) => node.importKind === 'type' || node.exportKind === 'type';

/**
 * What one module reads from each of `packages` it imports: named imports and re-exports, and the
 * members read from a default or namespace import. Any other use of such an import, a dynamic
 * import or a `require` of the package counts as all of it. Types are not counted: they are gone
 * once the code runs.
 */
export function packageUse(code: string, lang: 'ts' | 'tsx', packages: readonly string[]): Map<string, Use> {
  const names = new Map<string, Set<string>>();
  const whole = new Set<string>();
  const bindings = new Map<string, string>();
  const read = (pkg: string, name: string | undefined) => {
    if (name === undefined) whole.add(pkg);
    else names.set(pkg, (names.get(pkg) ?? new Set()).add(name));
  };

  const body = parse(code, lang);
  for (const statement of body) {
    const pkg = sourceOf(statement);
    if (pkg === undefined || !packages.includes(pkg) || isTypeOnly(statement)) continue;
    if (statement.type === 'ExportAllDeclaration') whole.add(pkg);
    for (const specifier of (statement.specifiers as SyntaxNode[] | undefined) ?? []) {
      if (isTypeOnly(specifier)) continue;
      if (specifier.type === 'ImportSpecifier') read(pkg, nameOf(specifier.imported));
      else if (specifier.type === 'ExportSpecifier') read(pkg, nameOf(specifier.local));
      else bindings.set(nameOf(specifier.local) ?? '', pkg);
    }
  }

  const visit = (node: SyntaxNode): void => {
    if (node.type === 'ImportDeclaration' || node.type === 'TSQualifiedName' || node.type === 'TSImportType') return;
    const arg = ((node.type === 'CallExpression' ? node.arguments : undefined) as SyntaxNode[] | undefined)?.[0];
    const loaded =
      node.type === 'ImportExpression'
        ? nameOf(node.source)
        : nameOf(node.callee) === 'require'
          ? nameOf(arg)
          : undefined;
    if (loaded !== undefined && packages.includes(loaded)) whole.add(loaded);
    const isMember = (node.type === 'MemberExpression' && !node.computed) || node.type === 'JSXMemberExpression';
    const bound = isMember ? bindings.get(nameOf(node.object) ?? '') : undefined;
    if (bound !== undefined) {
      read(bound, nameOf(node.property));
      return;
    }
    const name = node.type === 'Identifier' || node.type === 'JSXIdentifier' ? nameOf(node) : undefined;
    const taken = name === undefined ? undefined : bindings.get(name);
    if (taken !== undefined) whole.add(taken);
    children(node).forEach(visit);
  };
  body.forEach(visit);

  return new Map(
    packages.flatMap((pkg): [string, Use][] =>
      whole.has(pkg) ? [[pkg, 'all']] : names.has(pkg) ? [[pkg, names.get(pkg) as Set<string>]] : [],
    ),
  );
}

const sources = (dir: string): string[] =>
  readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return entry.name === 'node_modules' ? [] : sources(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) && !entry.name.endsWith('.d.ts')
      ? [path]
      : [];
  });

/** What the UI's sources under `root` (tests aside) read from each of `packages`, all files together. */
export function uiPackageUse(root: string, packages: readonly string[]): Map<string, Use> {
  const total = new Map<string, Use>();
  for (const file of sources(root)) {
    const code = readFileSync(file, 'utf8');
    // A module can only name a package in a string: most never do, and need no parsing.
    if (!packages.some((pkg) => [`'${pkg}'`, `"${pkg}"`, `\`${pkg}\``].some((quoted) => code.includes(quoted))))
      continue;
    for (const [pkg, use] of packageUse(code, file.endsWith('.tsx') ? 'tsx' : 'ts', packages)) {
      const before = total.get(pkg);
      total.set(pkg, use === 'all' || before === 'all' ? 'all' : new Set([...(before ?? []), ...use]));
    }
  }
  return total;
}
