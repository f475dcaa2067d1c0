// Fails when the built UI, Brotli-compressed as the shell stores it, outgrows its budget.
// What the document loads at start (index.html and the files it names) has the budget of the
// views every start needs; files loaded on demand (the features beyond them) have their own.
import { brotliCompressSync, constants } from 'node:zlib';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const BUDGET_BYTES = 78727;
const ON_DEMAND_BUDGET_BYTES = 12000;
const dist = new URL('../dist', import.meta.url).pathname;

const files = (dir) =>
  readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? files(join(dir, entry.name)) : [join(dir, entry.name)],
  );

const page = readFileSync(join(dist, 'index.html'), 'utf8');
const named = new Set([...page.matchAll(/(?:src|href)="([^"]+)"/g)].map((match) => match[1]));
const atStart = (path) => path === '/index.html' || named.has(path);

const stored = { start: 0, onDemand: 0 };
let plain = 0;
for (const file of files(dist)) {
  const bytes = readFileSync(file);
  const size = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }).length;
  const path = file.slice(dist.length);
  console.log(`${path}\t${bytes.length}\t${size}${atStart(path) ? '' : '\ton demand'}`);
  stored[atStart(path) ? 'start' : 'onDemand'] += size;
  plain += bytes.length;
}
console.log(
  `UI: ${stored.start + stored.onDemand} stored bytes for ${plain} plain: ${stored.start} loaded at start ` +
    `(budget ${BUDGET_BYTES}), ${stored.onDemand} on demand (budget ${ON_DEMAND_BUDGET_BYTES})`,
);
let over = false;
for (const [part, size, budget] of [
  ['loaded at start', stored.start, BUDGET_BYTES],
  ['loaded on demand', stored.onDemand, ON_DEMAND_BUDGET_BYTES],
]) {
  if (size <= budget) continue;
  console.error(`The UI ${part} is ${size - budget} bytes over its budget`);
  over = true;
}
if (over) process.exit(1);
