import { defineConfig, type Plugin } from 'vitest/config';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const uiRoot = fileURLToPath(new URL('.', import.meta.url));

/**
 * Leaves axios's fetch adapter out of the build. The API client asks for the XMLHttpRequest
 * adapter, so the other is never chosen, and it is about 2 KB of the stored UI. Should axios
 * move the file, nothing matches and the adapter is simply built in again.
 */
function axiosWithoutFetchAdapter(): Plugin {
  const stub = '\0axios-fetch-adapter';
  return {
    name: 'axios-without-fetch-adapter',
    enforce: 'pre',
    resolveId: (source, importer) =>
      source === './fetch.js' && importer?.replaceAll('\\', '/').includes('/axios/lib/adapters/') ? stub : null,
    // "Not supported here", which is how axios passes over an adapter it cannot use.
    load: (id) => (id === stub ? 'export const getFetch = () => false;' : null),
  };
}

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
  plugins: [axiosWithoutFetchAdapter()],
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
  },
});
