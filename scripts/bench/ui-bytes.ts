// The whole UI's size as the shell stores it: each file Brotli-compressed at the highest quality.
// The budgets (core views, added features) are counted by module in scripts/ui-budget.mjs.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

export function storedUiBytes(dir: string): { stored: number; plain: number } {
  const files = (d: string): string[] =>
    readdirSync(d, { withFileTypes: true }).flatMap((e) =>
      e.isDirectory() ? files(join(d, e.name)) : [join(d, e.name)],
    );
  let stored = 0;
  let plain = 0;
  for (const file of files(dir)) {
    const bytes = readFileSync(file);
    stored += brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }).length;
    plain += bytes.length;
  }
  return { stored, plain };
}
