// Which source module each byte of the built UI comes from, and what a file stores without
// some of them. Shared by scripts/ui-budget.mjs and scripts/ui-weights.mjs.
import { brotliCompressSync, constants } from 'node:zlib';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { build } from 'vite';

export const repo = new URL('..', import.meta.url).pathname;

/** A module's path inside the repository, as the budget's list names it. */
export const repoPath = (path) => relative(repo, path);

/** Bytes as the shell stores them: Brotli at quality 11. */
export function stored(text) {
  const bytes = Buffer.from(text);
  return brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }).length;
}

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

/**
 * The script cut into stretches, each with the index into `map.sources` it came from
 * (undefined: the bundler's own code). The stretches put together are the script again.
 */
export function stretches(code, map) {
  const lines = code.split('\n');
  const pieces = [];
  let source = 0;
  for (const [index, text] of lines.entries()) {
    const segments = (map.mappings.split(';')[index] ?? '').split(',').filter(Boolean);
    let column = 0;
    let start = 0;
    let from;
    for (const segment of segments) {
      const [columnStep, sourceStep] = vlq(segment);
      column += columnStep;
      pieces.push({ text: text.slice(start, column), from });
      if (sourceStep !== undefined) source += sourceStep;
      from = sourceStep === undefined ? undefined : source;
      start = column;
    }
    pieces.push({ text: text.slice(start) + (index < lines.length - 1 ? '\n' : ''), from });
  }
  return pieces.filter((piece) => piece.text);
}

// Vite maps no stylesheet in a build, not even one a script carries as a string, so a stylesheet
// to be told apart is fenced in the scratch build by two rules that no minifier merges or drops,
// and cut out again here.
const FENCE = /#ui-budget-(open|close)-(\d+)\{--ui-budget:(?:open|close)\}/g;
export const fence = (side, index) => `#ui-budget-${side}-${index}{--ui-budget:${side}}`;

/**
 * The pieces with their fences taken out, and what lies between two fences given to the fenced
 * stylesheet (`fencedFiles[index]`) instead of the module it was mapped to.
 */
export function unfenced(pieces, fencedFiles) {
  const result = [];
  let inside;
  for (const { text, source } of pieces) {
    let start = 0;
    for (const match of text.matchAll(FENCE)) {
      result.push({ text: text.slice(start, match.index), source: inside ?? source });
      inside = match[1] === 'open' ? fencedFiles[Number(match[2])] : undefined;
      start = match.index + match[0].length;
    }
    result.push({ text: text.slice(start), source: inside ?? source });
  }
  return result.filter((piece) => piece.text);
}

/** A scratch-build plugin that fences the named stylesheets, whether linked or carried `?inline`. */
const fences = (fencedFiles) => ({
  name: 'ui-budget-fences',
  enforce: 'pre',
  transform(code, id) {
    const index = fencedFiles.indexOf(id.split('?')[0]);
    if (index < 0) return null;
    return { code: `${fence('open', index)}\n${code}\n${fence('close', index)}`, map: null };
  },
});

/**
 * Builds the UI with source maps into a scratch folder and hands `measure` every file the shell
 * would store (maps and their comments left out), each as `{ name, text, pieces }`: pieces with
 * the absolute path of the module they came from, or none for the bundler's glue and unfenced
 * stylesheet rules. `fencedStyles` are stylesheets (absolute paths) to tell apart.
 */
export async function withBuiltUi(measure, { fencedStyles = [] } = {}) {
  const outDir = mkdtempSync(join(tmpdir(), 'ui-sourcemap-'));
  try {
    await build({
      configFile: join(repo, 'ui/vite.config.ts'),
      logLevel: 'warn',
      plugins: [fences(fencedStyles)],
      build: { outDir, emptyOutDir: true, sourcemap: true },
    });
    const files = walk(outDir)
      .filter((path) => !path.endsWith('.map'))
      .map((path) => builtFile(outDir, path, fencedStyles));
    return await measure(files);
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}

const walk = (dir) =>
  readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? walk(join(dir, entry.name)) : [join(dir, entry.name)],
  );

function builtFile(outDir, path, fencedStyles) {
  const name = relative(outDir, path);
  const text = readFileSync(path, 'utf8');
  let pieces = [{ text }];
  if (path.endsWith('.js')) {
    const map = JSON.parse(readFileSync(`${path}.map`, 'utf8'));
    pieces = stretches(text.replace(/\n\/\/# sourceMappingURL=.*\s*$/, ''), map).map(({ text: piece, from }) => ({
      text: piece,
      source: from === undefined ? undefined : resolve(dirname(path), map.sources[from]),
    }));
  }
  pieces = unfenced(pieces, fencedStyles);
  return { name, text: pieces.map((piece) => piece.text).join(''), pieces };
}

/** The file's text with the pieces `leaveOut` picks by their module (undefined: none) taken out. */
export const textWithout = (file, leaveOut) =>
  file.pieces
    .filter((piece) => !leaveOut(piece.source))
    .map((piece) => piece.text)
    .join('');
