// Fails when the built UI, Brotli-compressed as the shell stores it, outgrows its budget.
import { brotliCompressSync, constants } from 'node:zlib';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const BUDGET_BYTES = 78727;
const dist = new URL('../dist', import.meta.url).pathname;

const files = (dir) =>
  readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? files(join(dir, entry.name)) : [join(dir, entry.name)],
  );

let stored = 0;
let plain = 0;
for (const file of files(dist)) {
  const bytes = readFileSync(file);
  const size = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }).length;
  console.log(`${file.slice(dist.length)}\t${bytes.length}\t${size}`);
  stored += size;
  plain += bytes.length;
}
console.log(`UI: ${stored} stored bytes for ${plain} plain (budget ${BUDGET_BYTES})`);
if (stored > BUDGET_BYTES) {
  console.error(`UI is ${stored - BUDGET_BYTES} bytes over its budget`);
  process.exit(1);
}
