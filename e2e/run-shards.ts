// Runs test files in several processes side by side, each with e2e/run-together.ts, its own demo
// service port and the UI build made for that port (UI_ROOT/PORT), so that one suite's waits
// overlap another's. On two cores the gain is small: Chromium's drawing keeps both cores busy.
//   node --import tsx e2e/run-shards.ts --ports "18766 18767" --ui-root UI_ROOT FILE...
// Each process prints its output whole when it ends; the run fails if any of them does.
import { spawn } from 'node:child_process';
import { basename, join } from 'node:path';
import { parseArgs } from 'node:util';

// Seconds each file took in a whole run here: only their proportions matter, to share the files
// out evenly. A file not listed counts as an average one.
const MEASURED_SECONDS: Record<string, number> = {
  'hostile-answers': 154,
  'live-channel': 40,
  failures: 40,
  settings: 29,
  accessibility: 29,
  layout: 27,
  markets: 26,
  analytics: 21,
  'hostile-channel': 20,
  workspace: 18,
  'signal-workflow': 16,
  'sign-in': 15,
};
const AVERAGE_SECONDS = 15;

const weight = (file: string) => MEASURED_SECONDS[basename(file, '.test.ts')] ?? AVERAGE_SECONDS;

/** The longest files first, each to the process with the least so far. */
function shareOut(files: readonly string[], processes: number): string[][] {
  const shares = Array.from({ length: processes }, () => ({ files: [] as string[], seconds: 0 }));
  for (const file of [...files].sort((a, b) => weight(b) - weight(a) || a.localeCompare(b))) {
    const lightest = shares.reduce((least, share) => (share.seconds < least.seconds ? share : least));
    lightest.files.push(file);
    lightest.seconds += weight(file);
  }
  return shares.filter((share) => share.files.length > 0).map((share) => share.files.sort());
}

function runShare(files: string[], port: string, uiDir: string): Promise<boolean> {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, ['--import', 'tsx', 'e2e/run-together.ts', ...files], {
      env: { ...process.env, TEST_PORT: port, QUANTREL_E2E_DIST: uiDir },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    const output: Buffer[] = [];
    child.stdout.on('data', (chunk: Buffer) => output.push(chunk));
    child.stderr.on('data', (chunk: Buffer) => output.push(chunk));
    child.on('close', (code, signal) => {
      const ended = signal ? `ended by ${signal}` : `exit ${code}`;
      process.stdout.write(`\n==> port ${port}: ${files.map((f) => basename(f)).join(' ')}\n`);
      process.stdout.write(Buffer.concat(output));
      process.stdout.write(`==> port ${port}: ${ended}\n`);
      resolve(code === 0);
    });
  });
}

async function main(): Promise<void> {
  const { values, positionals } = parseArgs({
    options: { ports: { type: 'string' }, 'ui-root': { type: 'string' } },
    allowPositionals: true,
  });
  const ports = values.ports?.split(/\s+/).filter(Boolean) ?? [];
  const uiRoot = values['ui-root'];
  if (ports.length === 0 || !uiRoot || positionals.length === 0)
    throw new Error('usage: node --import tsx e2e/run-shards.ts --ports "P P" --ui-root DIR FILE...');
  const shares = shareOut(positionals, ports.length);
  const passed = await Promise.all(shares.map((files, i) => runShare(files, ports[i]!, join(uiRoot, ports[i]!))));
  if (passed.includes(false)) process.exit(1);
}

await main();
