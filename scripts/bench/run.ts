// `make bench`: our window against Debian's Chromium in app mode on the same UI build, side by
// side on this machine, with the engine's floor (a bare window of our web engine) beside them at
// start, a day of use in both, the asset micro-benchmarks and the stored UI size. Prints one
// table and writes artifacts/bench.json. Settings (environment):
//   BENCH_RUNS (5)          alternated start runs per program
//   BENCH_APP               the window to measure (build/bench-app/quantrel)
//   BENCH_FLOOD_SECONDS (30) length of the feed section's flood; 0 skips the feed section
//   BENCH_SECTIONS          comma list of what to measure (start,pages,cpu,latency,day,assets,feed); all when unset
//   BENCH_ONLY              one program alone (quantrel, floor or chromium), for trying the bench itself
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startStaticServer } from '../../e2e/support/static-server.ts';
import type { AppKind, UiKind } from './apps.ts';
import { dayOfUse, type DayResults } from './day-of-use.ts';
import { readLayout } from './layout.ts';
import { Probe } from './probe.ts';
import { startService } from './service.ts';
import { printTable } from './table.ts';
import { startBytes, storedUiBytes } from './ui-bytes.ts';
import { WindowBench, type DashboardRun, type PageOpen, type StartRun } from './window-scenarios.ts';
import { runFeedScenarios, type FeedResults } from './feed-scenarios.ts';

const root = fileURLToPath(new URL('../..', import.meta.url));
// Not build/bench: the test build's own bench folder is there.
const buildDir = join(root, 'build', 'bench-app');
const uiDir = join(root, 'build', 'bench-ui');
const port = Number(process.env.BENCH_PORT ?? 28805);
const runs = Number(process.env.BENCH_RUNS ?? 5);
const floodSeconds = Number(process.env.BENCH_FLOOD_SECONDS ?? 30);
const appBinary = process.env.BENCH_APP ?? join(buildDir, 'quantrel');
const floorBinary = join(buildDir, 'bench', 'quantrel_floor');
const PROGRAMS: readonly AppKind[] = ['quantrel', 'floor', 'chromium'];
const only = process.env.BENCH_ONLY;
if (only && !PROGRAMS.includes(only as AppKind))
  throw new Error(`BENCH_ONLY: unknown ${only}; known: ${PROGRAMS.join(', ')}`);
/** Every program measured, in the order of the first run; the floor is measured at start only. */
const MEASURED = PROGRAMS.filter((k) => !only || only === k);
const KINDS = MEASURED.filter((k): k is UiKind => k !== 'floor');
const SECTIONS = ['start', 'pages', 'cpu', 'latency', 'day', 'assets', 'feed'] as const;
/** How late the service answers in the signed-in starts: a trader's Dashboard must not wait for it. */
const ANSWER_DELAY_MS = 500;
const chosen = process.env.BENCH_SECTIONS?.split(',').map((s) => s.trim());
const unknown = chosen?.filter((s) => !(SECTIONS as readonly string[]).includes(s)) ?? [];
if (unknown.length > 0) throw new Error(`BENCH_SECTIONS: unknown ${unknown.join(', ')}; known: ${SECTIONS.join(', ')}`);
const measures = (section: (typeof SECTIONS)[number]) => !chosen || chosen.includes(section);
const began = Date.now();

const log = (line: string) => process.stderr.write(`[bench ${((Date.now() - began) / 1000).toFixed(0)}s] ${line}\n`);

type PerApp<T> = Record<UiKind, T>;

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
        floor: { binary: floorBinary, url: '' },
        chromium: { binary: '', url: `${server.origin}/` },
      },
      work,
    );

    const lastKnown: Partial<PerApp<boolean>> = {};
    for (const kind of KINDS) {
      log(`signing in once in ${kind}`);
      await bench.prepareSignedIn(kind);
      lastKnown[kind] = bench.holdsLastKnown(kind);
      if (!lastKnown[kind]) log(`${kind}: the signed-in profile holds no last known data`);
    }

    const signIn: Record<AppKind, StartRun[]> = { quantrel: [], floor: [], chromium: [] };
    const dashboard: PerApp<DashboardRun[]> = { quantrel: [], chromium: [] };
    const pages: PerApp<Record<string, PageOpen>[]> = { quantrel: [], chromium: [] };
    // Each page's first opening needs a fresh start: the signed-in starts serve both sections.
    const openPages = measures('pages')
      ? (kind: UiKind) => async (_app: unknown, win: string) => void pages[kind].push(await bench.firstOpens(win))
      : () => undefined;
    for (let i = 0; (measures('start') || measures('pages')) && i < runs; i++) {
      const order = i % 2 === 0 ? MEASURED : [...MEASURED].reverse();
      for (const kind of measures('start') ? order : []) {
        log(`run ${i + 1}/${runs}: ${kind}, ${kind === 'floor' ? 'its page' : 'sign-in screen'}`);
        signIn[kind].push(await bench.firstScreen(kind));
      }
      for (const kind of order.filter((k): k is UiKind => k !== 'floor')) {
        log(`run ${i + 1}/${runs}: ${kind}, signed-in dashboard, answers after ${ANSWER_DELAY_MS} ms`);
        dashboard[kind].push(await bench.dashboard(kind, openPages(kind), ANSWER_DELAY_MS));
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

    const day: Partial<PerApp<DayResults>> = {};
    for (const kind of measures('day') ? KINDS : []) {
      log(`${kind}: a day of use`);
      await bench.dashboard(kind, async (app, win) => {
        day[kind] = await dayOfUse(bench, app, win, log);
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

    const ui = { stored: storedUiBytes(uiDir), start: startBytes(uiDir) };
    const figures = {
      signIn,
      dashboard,
      answerDelayMs: ANSWER_DELAY_MS,
      lastKnown,
      pages,
      cpu,
      latency,
      day,
      assets,
      feed,
      ui,
    };
    Object.assign(results, { runs, ...figures });
    mkdirSync(join(root, 'artifacts'), { recursive: true });
    writeFileSync(join(root, 'artifacts', 'bench.json'), JSON.stringify(results, null, 2));
    printTable(figures);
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

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
