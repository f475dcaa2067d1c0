import { readFileSync } from 'node:fs';

/** `/…/node_modules/<pkg>/` of a file inside that package, or undefined for any other file. */
export function packageDir(file: string, pkg: string): string | undefined {
  const path = file.replaceAll('\\', '/');
  const marker = `/node_modules/${pkg}/`;
  const at = path.lastIndexOf(marker);
  return at < 0 ? undefined : path.slice(0, at + marker.length);
}

/**
 * Throws unless the package `file` belongs to is the release whose code the build's cuts were
 * checked against: in another release the same cuts could remove something it reaches.
 */
export function assertRelease(file: string, pkg: string, checked: string): void {
  const dir = packageDir(file, pkg);
  const version = dir && (JSON.parse(readFileSync(`${dir}package.json`, 'utf8')) as { version?: unknown }).version;
  if (version !== checked) {
    throw new Error(
      `${pkg} ${String(version)} is installed, but the build's cuts in it were checked against ${checked}: check them again`,
    );
  }
}
