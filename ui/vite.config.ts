import { defineConfig } from 'vitest/config';
import { fileURLToPath } from 'node:url';

const uiRoot = fileURLToPath(new URL('.', import.meta.url));

export default defineConfig({
  root: uiRoot,
  publicDir: false,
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
