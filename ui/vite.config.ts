import { defineConfig } from 'vitest/config';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { axiosTrim } from './bundling/axiosTrim.js';
import { reactTrim } from './bundling/reactTrim.js';

const uiRoot = fileURLToPath(new URL('.', import.meta.url));

/** The version, read where it is written once: the shell's `project(quantrel VERSION ...)`. */
function appVersion(): string {
  const cmake = readFileSync(new URL('../shell/CMakeLists.txt', import.meta.url), 'utf8');
  const version = /project\(\s*quantrel\s+VERSION\s+([0-9][0-9.]*)/.exec(cmake)?.[1];
  if (!version) throw new Error('shell/CMakeLists.txt names no project VERSION');
  return version;
}

export default defineConfig({
  root: uiRoot,
  publicDir: false,
  // Dependencies' code the UI never reaches stays out of the stored UI.
  plugins: [axiosTrim(uiRoot), reactTrim(uiRoot)],
  define: { __APP_VERSION__: JSON.stringify(appVersion()) },
  oxc: { jsx: { runtime: 'automatic' } },
  server: { port: 1420, strictPort: true },
  build: {
    outDir: fileURLToPath(new URL('../dist', import.meta.url)),
    emptyOutDir: true,
    // One script bundle and one stylesheet: the shell embeds exactly what is built.
    modulePreload: { polyfill: false },
  },
  test: {
    environment: 'jsdom',
    include: ['**/*.test.{ts,tsx}'],
    setupFiles: ['testing/setup.ts'],
    // Whole-app renders on a busy two-core machine can pass 5 s; a hang still fails.
    testTimeout: 15_000,
  },
});
