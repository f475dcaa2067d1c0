import { mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = fileURLToPath(new URL('../..', import.meta.url));
// A UI build of one's own lets two browser suites run side by side, each against its own service port.
export const distDir = process.env.QUANTREL_E2E_DIST ?? join(repoRoot, 'dist');
export const releaseApp = join(repoRoot, 'build', 'quantrel');
export const automationApp = join(repoRoot, 'build', 'automation', 'quantrel');
/** The origin the Linux app serves its UI from, the same in every run. */
export const APP_ORIGIN = 'quantrel://localhost';
export const artifactsDir = join(repoRoot, 'artifacts');

export function artifact(name: string): string {
  mkdirSync(artifactsDir, { recursive: true });
  return join(artifactsDir, name);
}

/** A fresh home for the app, so its web-view profile starts empty. */
export function freshAppEnv(): NodeJS.ProcessEnv {
  const home = mkdtempSync(join(tmpdir(), 'quantrel-home-'));
  return {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
    XDG_STATE_HOME: join(home, 'state'),
  };
}
