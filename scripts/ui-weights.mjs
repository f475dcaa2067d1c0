// Where the stored UI's bytes go. Builds the UI with source maps into a scratch folder, gives
// each package (and, with --modules, each module) its share of the minified script, and
// estimates its share of the stored size as how much smaller the script compresses without it.
// Usage: node scripts/ui-weights.mjs [--modules]
import { brotliCompressSync, constants } from 'node:zlib';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative, resolve } from 'node:path';
import { build } from 'vite';

const stored = (text) =>
  brotliCompressSync(Buffer.from(text), {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: Buffer.byteLength(text) },
  }).length;

const BASE64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';

function vlq(segment) {
  const values = [];
  let value = 0;
  let shift = 0;
  for (const char of segment) {
    const digit = BASE64.indexOf(char);
    value += (digit & 31) << shift;
    if (digit & 32) {
      shift += 5;
    } else {
      values.push(value & 1 ? -(value >>> 1) : value >>> 1);
      value = 0;
      shift = 0;
    }
  }
  return values;
}

/** Every stretch of the generated lines, with the source it came from (undefined: none). */
function* stretches(lines, mappings) {
  let source = 0;
  for (const [index, line] of mappings.split(';').entries()) {
    const text = lines[index] ?? '';
    let column = 0;
    let start = 0;
    let from;
    for (const segment of line.split(',').filter(Boolean)) {
      const [columnStep, sourceStep] = vlq(segment);
      column += columnStep;
      yield { text: text.slice(start, column), from };
      if (sourceStep !== undefined) source += sourceStep;
      from = sourceStep === undefined ? undefined : source;
      start = column;
    }
    yield { text: text.slice(start) + (index < lines.length - 1 ? '\n' : ''), from };
  }
}

const repo = new URL('..', import.meta.url).pathname;

/** A module's path inside its package (node_modules/…), or inside the repository. */
const shortPath = (path) =>
  path.includes('/node_modules/') ? path.split('/node_modules/').pop() : relative(repo, path);

const packageOf = (path) => {
  if (!path.includes('/node_modules/')) return 'the UI itself';
  const parts = shortPath(path).split('/');
  return parts[0].startsWith('@') ? `${parts[0]}/${parts[1]}` : parts[0];
};

const outDir = mkdtempSync(join(tmpdir(), 'ui-weights-'));
try {
  await build({
    configFile: new URL('../ui/vite.config.ts', import.meta.url).pathname,
    logLevel: 'warn',
    build: { outDir, emptyOutDir: true, sourcemap: true },
  });
  const assets = join(outDir, 'assets');
  const script = readdirSync(assets).find((name) => name.endsWith('.js'));
  const code = readFileSync(join(assets, script), 'utf8').replace(/\n\/\/# sourceMappingURL=.*\s*$/, '');
  const map = JSON.parse(readFileSync(join(assets, `${script}.map`), 'utf8'));

  const modules = new Map();
  for (const { text, from } of stretches(code.split('\n'), map.mappings)) {
    const source = from === undefined ? '(bundler)' : resolve(assets, map.sources[from]);
    modules.set(source, (modules.get(source) ?? '') + text);
  }
  const packages = new Map();
  for (const source of modules.keys()) {
    const name = source === '(bundler)' ? source : packageOf(source);
    packages.set(name, (packages.get(name) ?? []).concat(source));
  }

  const whole = stored(code);
  console.log(`script: ${code.length} bytes, ${whole} stored`);
  const rows = [...packages].map(([name, sources]) => {
    const without = [...modules].filter(([source]) => !sources.includes(source)).map(([, text]) => text);
    return { name, bytes: sources.reduce((sum, source) => sum + modules.get(source).length, 0), without };
  });
  for (const { name, bytes, without } of rows.sort((a, b) => b.bytes - a.bytes)) {
    console.log(`${String(bytes).padStart(8)} ${String(whole - stored(without.join(''))).padStart(7)} stored  ${name}`);
  }
  if (process.argv.includes('--modules')) {
    console.log('\nmodules over 500 bytes:');
    for (const [source, text] of [...modules].sort((a, b) => b[1].length - a[1].length)) {
      if (text.length > 500) console.log(`${String(text.length).padStart(8)}  ${shortPath(source)}`);
    }
  }
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
