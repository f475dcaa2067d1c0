// `make bench`: our window against Debian's Chromium in app mode on the same UI build, side by
// side on this machine, plus the asset micro-benchmarks and the stored UI size. Prints one
// table and writes artifacts/bench.json. Settings (environment):
//   BENCH_RUNS (5)          alternated start runs per program
//   BENCH_APP               the window to measure (build/bench/quantrel)
//   BENCH_FLOOD_SECONDS (30) length of the feed section's flood; 0 skips the feed section
//   BENCH_SECTIONS          comma list of what to measure (start,cpu,latency,assets,feed); all when unset
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startStaticServer } from '../../e2e/support/static-server.ts';
import type { AppKind } from './apps.ts';
import { readLayout } from './layout.ts';
import { Probe } from './probe.ts';
import { startService } from './service.ts';
import { median, percentile } from './stats.ts';
import { storedUiBytes } from './ui-bytes.ts';
import { WindowBench, type StartRun } from './window-scenarios.ts';
import { runFeedScenarios, type FeedResults } from './feed-scenarios.ts';

const root = fileURLToPath(new URL('../..', import.meta.url));
const buildDir = join(root, 'build', 'bench');
const uiDir = join(root, 'build', 'bench-ui');
const port = Number(process.env.BENCH_PORT ?? 28805);
const runs = Number(process.env.BENCH_RUNS ?? 5);
const floodSeconds = Number(process.env.BENCH_FLOOD_SECONDS ?? 30);
const appBinary = process.env.BENCH_APP ?? join(buildDir, 'quantrel');
// BENCH_ONLY=chromium (or quantrel) measures one program alone, for trying the bench itself.
const KINDS = (['quantrel', 'chromium'] as AppKind[]).filter(
  (k) => !process.env.BENCH_ONLY || process.env.BENCH_ONLY === k,
);
const SECTIONS = ['start', 'cpu', 'latency', 'assets', 'feed'] as const;
const chosen = process.env.BENCH_SECTIONS?.split(',').map((s) => s.trim());
const unknown = chosen?.filter((s) => !(SECTIONS as readonly string[]).includes(s)) ?? [];
if (unknown.length > 0) throw new Error(`BENCH_SECTIONS: unknown ${unknown.join(', ')}; known: ${SECTIONS.join(', ')}`);
const measures = (section: (typeof SECTIONS)[number]) => !chosen || chosen.includes(section);
const began = Date.now();

const log = (line: string) => process.stderr.write(`[bench ${((Date.now() - began) / 1000).toFixed(0)}s] ${line}\n`);

type PerApp<T> = Record<AppKind, T>;

// A desktop session runs its accessibility bus from the start; on this session bus it would
// otherwise start inside whichever program is measured first.
function startAccessibilityBus(): void {
  execFileSync(
    'dbus-send',
    ['--session', '--print-reply', '--dest=org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus.GetAddress'],
    { stdio: 'ignore' },
  );
}

async function main(): Promise<void> {
  startAccessibilityBus();
  const server = await startStaticServer(uiDir);
  const service = await startService(root, port, server.origin);
  const work = join(root, 'build', 'bench-work');
  mkdirSync(work, { recursive: true });

  const results: Record<string, unknown> = {
    machine: { load: execFileSync('cat', ['/proc/loadavg'], { encoding: 'utf8' }).trim() },
  };

  try {
    log('reading the layout from headless Chromium');
    const layout = await readLayout(server.origin);
    const bench = new WindowBench(
      new Probe(join(root, 'build', 'paint-probe')),
      layout,
      service,
      {
        quantrel: { binary: appBinary, url: '' },
        chromium: { binary: '', url: `${server.origin}/` },
      },
      work,
    );

    for (const kind of KINDS) {
      log(`signing in once in ${kind}`);
      await bench.prepareSignedIn(kind);
    }

    const signIn: PerApp<StartRun[]> = { quantrel: [], chromium: [] };
    const dashboard: PerApp<StartRun[]> = { quantrel: [], chromium: [] };
    for (let i = 0; measures('start') && i < runs; i++) {
      const order = i % 2 === 0 ? KINDS : [...KINDS].reverse();
      for (const kind of order) {
        log(`run ${i + 1}/${runs}: ${kind}, sign-in screen`);
        signIn[kind].push(await bench.signInScreen(kind));
      }
      for (const kind of order) {
        log(`run ${i + 1}/${runs}: ${kind}, signed-in dashboard`);
        dashboard[kind].push(await bench.dashboard(kind));
      }
    }

    const cpu: PerApp<Record<string, { idle: number; push: number }>> = { quantrel: {}, chromium: {} };
    const latency: PerApp<number[]> = { quantrel: [], chromium: [] };
    for (const kind of measures('cpu') || measures('latency') ? KINDS : []) {
      log(`${kind}: CPU per page, then push latency`);
      await bench.dashboard(kind, async (app, win) => {
        if (measures('cpu')) cpu[kind] = await bench.cpuPerPage(app, win, 6000, 8000);
        if (measures('latency')) latency[kind] = await bench.pushLatency(win, 500, 100, 200);
      });
    }

    let assets: { name: string; ns: number }[] = [];
    if (measures('assets')) {
      log('asset lookup and decode (Google Benchmark)');
      assets = assetBenchmarks();
    }
    let feed: FeedResults | undefined;
    if (floodSeconds > 0 && measures('feed')) {
      log('feed scenarios in Chromium');
      feed = await runFeedScenarios({ origin: server.origin, service, floodSeconds, log }).catch((error: unknown) => {
        log(`feed scenarios failed: ${String(error)}`);
        return undefined;
      });
    }

    Object.assign(results, { runs, signIn, dashboard, cpu, latency, assets, feed, ui: storedUiBytes(uiDir) });
    mkdirSync(join(root, 'artifacts'), { recursive: true });
    writeFileSync(join(root, 'artifacts', 'bench.json'), JSON.stringify(results, null, 2));
    printTable(signIn, dashboard, cpu, latency, assets, feed, storedUiBytes(uiDir));
    log(`done; results in artifacts/bench.json`);
  } finally {
    service.stop();
    await server.close();
  }
}

function assetBenchmarks(): { name: string; ns: number }[] {
  const out = execFileSync(
    join(buildDir, 'bench', 'quantrel_asset_bench'),
    ['--benchmark_format=json', '--benchmark_min_time=0.1'],
    {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'],
    },
  );
  return (JSON.parse(out).benchmarks as { name: string; real_time: number; time_unit: string }[]).map((b) => ({
    name: b.name,
    ns: b.real_time * ({ ns: 1, us: 1e3, ms: 1e6, s: 1e9 } as Record<string, number>)[b.time_unit]!,
  }));
}

function printTable(
  signIn: PerApp<StartRun[]>,
  dashboard: PerApp<StartRun[]>,
  cpu: PerApp<Record<string, { idle: number; push: number }>>,
  latency: PerApp<number[]>,
  assets: { name: string; ns: number }[],
  feed: FeedResults | undefined,
  ui: { stored: number; budget: number },
) {
  const rows: [string, number, number, string][] = [];
  const row = (label: string, ours: number, theirs: number, unit: string) => rows.push([label, ours, theirs, unit]);
  const med = (runs: StartRun[], pick: (r: StartRun) => number) => median(runs.map(pick));
  row(
    'start → sign-in screen painted',
    med(signIn.quantrel, (r) => r.firstPaintMs),
    med(signIn.chromium, (r) => r.firstPaintMs),
    'ms',
  );
  row(
    'start → signed-in Dashboard painted',
    med(dashboard.quantrel, (r) => r.firstPaintMs),
    med(dashboard.chromium, (r) => r.firstPaintMs),
    'ms',
  );
  for (const [label, runsOf] of [
    ['sign-in screen', signIn],
    ['Dashboard (50 signals)', dashboard],
  ] as const) {
    row(
      `PSS, all processes, ${label}`,
      med(runsOf.quantrel, (r) => r.memory.pssMiB),
      med(runsOf.chromium, (r) => r.memory.pssMiB),
      'MiB',
    );
    row(
      `RSS, all processes, ${label}`,
      med(runsOf.quantrel, (r) => r.memory.rssMiB),
      med(runsOf.chromium, (r) => r.memory.rssMiB),
      'MiB',
    );
    row(
      `processes, ${label}`,
      med(runsOf.quantrel, (r) => r.memory.processes),
      med(runsOf.chromium, (r) => r.memory.processes),
      '',
    );
  }
  for (const page of new Set([...Object.keys(cpu.quantrel), ...Object.keys(cpu.chromium)])) {
    row(`CPU ${page}, idle`, cpu.quantrel[page]?.idle ?? NaN, cpu.chromium[page]?.idle ?? NaN, '% core');
    row(`CPU ${page}, one push / 8 s`, cpu.quantrel[page]?.push ?? NaN, cpu.chromium[page]?.push ?? NaN, '% core');
  }
  for (const p of [50, 95, 99]) {
    row(
      `push → card painted p${p} (500 held, 15 shown)`,
      percentile(latency.quantrel, p),
      percentile(latency.chromium, p),
      'ms',
    );
  }
  const width = Math.max(...rows.map((r) => r[0].length));
  const fmt = (n: number) => (Number.isNaN(n) ? '—' : n >= 100 ? n.toFixed(0) : n.toFixed(1));
  const lines = [
    `${'figure'.padEnd(width)} | Quantrel | Chromium app | ratio`,
    `${'-'.repeat(width)}-|----------|--------------|------`,
  ];
  for (const [label, ours, theirs, unit] of rows) {
    const ratio = theirs > 0 && !Number.isNaN(ours) ? (ours / theirs).toFixed(2) : '—';
    lines.push(
      `${label.padEnd(width)} | ${`${fmt(ours)} ${unit}`.padStart(8)} | ${`${fmt(theirs)} ${unit}`.padStart(12)} | ${ratio}`,
    );
  }
  for (const a of assets) lines.push(`${a.name.padEnd(width)} | ${`${(a.ns / 1000).toFixed(1)} µs`.padStart(8)} |`);
  if (feed) {
    // The fill stops at a time limit when the page cannot take 20,000 pushes quickly enough.
    lines.push(
      `${`feed (Chromium): push → card painted p99, ${feed.pushed} pushed, ${feed.held} of ${feed.received} held`.padEnd(width)} | ${`${fmt(feed.latencyP99Ms)} ms`.padStart(8)} |`,
    );
    lines.push(
      `${`feed: input → paint p99 during ${feed.floodRate.toFixed(0)} msg/s for ${feed.floodSeconds} s`.padEnd(width)} | ${`${fmt(feed.inputP99Ms)} ms`.padStart(8)} |`,
    );
    lines.push(`${'feed: flood end → caught up'.padEnd(width)} | ${`${fmt(feed.catchUpMs)} ms`.padStart(8)} |`);
    lines.push(
      `${`feed: JS heap after ${feed.pushed} pushes`.padEnd(width)} | ${`${fmt(feed.heapMiB)} MiB`.padStart(8)} |`,
    );
    lines.push(
      `${`feed: PSS all processes after ${feed.pushed} pushes`.padEnd(width)} | ${`${fmt(feed.pssMiB)} MiB`.padStart(8)} |`,
    );
  }
  lines.push(`${'stored UI (Brotli)'.padEnd(width)} | ${String(ui.stored).padStart(8)} B | budget ${ui.budget} B`);
  console.log(lines.join('\n'));
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
