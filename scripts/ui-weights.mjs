// Where the stored UI's bytes go. Builds the UI with source maps into a scratch folder, gives
// each package (and, with --modules, each module) its share of the minified scripts, and
// estimates its share of the stored size as how much smaller the scripts compress without it.
// Usage: node scripts/ui-weights.mjs [--modules]
import { repoPath, stored, textWithout, withBuiltUi } from './ui-sourcemap.mjs';

/** A module's path inside its package (node_modules/…), or inside the repository. */
const shortPath = (path) => (path.includes('/node_modules/') ? path.split('/node_modules/').pop() : repoPath(path));

const packageOf = (source) => {
  if (source === undefined) return '(bundler)';
  if (!source.includes('/node_modules/')) return 'the UI itself';
  const parts = shortPath(source).split('/');
  return parts[0].startsWith('@') ? `${parts[0]}/${parts[1]}` : parts[0];
};

await withBuiltUi((files) => {
  const scripts = files.filter((file) => file.name.endsWith('.js'));
  const wholes = scripts.map((script) => stored(script.text));
  for (const [index, script] of scripts.entries()) {
    console.log(`${script.name}: ${script.text.length} bytes, ${wholes[index]} stored`);
  }

  const packages = new Map();
  const modules = new Map();
  for (const { text, source } of scripts.flatMap((script) => script.pieces)) {
    const name = packageOf(source);
    packages.set(name, (packages.get(name) ?? 0) + text.length);
    if (source !== undefined) modules.set(source, (modules.get(source) ?? 0) + text.length);
  }
  const storedShare = (name) =>
    scripts.reduce(
      (sum, script, index) => sum + wholes[index] - stored(textWithout(script, (source) => packageOf(source) === name)),
      0,
    );
  for (const [name, bytes] of [...packages].sort((a, b) => b[1] - a[1])) {
    console.log(`${String(bytes).padStart(8)} ${String(storedShare(name)).padStart(7)} stored  ${name}`);
  }
  if (process.argv.includes('--modules')) {
    console.log('\nmodules over 500 bytes:');
    for (const [source, bytes] of [...modules].sort((a, b) => b[1] - a[1])) {
      if (bytes > 500) console.log(`${String(bytes).padStart(8)}  ${shortPath(source)}`);
    }
  }
});
