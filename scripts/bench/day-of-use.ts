// A trading day in a few minutes: 5,000 signals over a simulated 8 hours, pushed as fast as the
// window draws them, with every page visited once per simulated hour (every 625 signals). What
// a long day costs is then read against its start: memory, and push → card painted.
import { setTimeout as sleep } from 'node:timers/promises';
import type { Launched } from './apps.ts';
import { treeMemory } from './procs.ts';
import { percentile } from './stats.ts';
import { SETTLE_MS, type WindowBench } from './window-scenarios.ts';

const SIGNALS = 5000;
const HOURS = 8;
/** Signals to a control request: a burst, as after a busy minute, that the list takes in one or two paints. */
const BATCH = 10;
const LATENCY_SAMPLES = 100;
const LATENCY_GAP_MS = 200;

export interface DayPoint {
  pssMiB: number;
  rssMiB: number;
  latencyMs: number[];
  latencyP99Ms: number;
}

export interface DayResults {
  signals: number;
  hours: number;
  start: DayPoint;
  end: DayPoint;
  /** PSS after each simulated hour's pushes and page visits. */
  hourly: { signals: number; pssMiB: number }[];
  /** Control requests whose signals were not seen drawn in the list within the wait. */
  unseenBatches: number;
}

/** Memory of the settled window on the Dashboard, then push → card painted. */
async function measurePoint(bench: WindowBench, app: Launched, win: string): Promise<DayPoint> {
  const { pssMiB, rssMiB } = treeMemory(app.pid);
  const latencyMs = await bench.latencySamples(win, LATENCY_SAMPLES, LATENCY_GAP_MS);
  return { pssMiB, rssMiB, latencyMs, latencyP99Ms: percentile(latencyMs, 99) };
}

/** Runs the day in a window already signed in, settled and showing the Dashboard. */
export async function dayOfUse(
  bench: WindowBench,
  app: Launched,
  win: string,
  log: (line: string) => void,
): Promise<DayResults> {
  const [dashboard, ...others] = bench.pages();
  const start = await measurePoint(bench, app, win);
  const hourly: DayResults['hourly'] = [];
  let unseenBatches = 0;
  for (let hour = 1; hour <= HOURS; hour++) {
    unseenBatches += await bench.pushPaced(win, SIGNALS / HOURS, BATCH);
    for (const page of [...others, dashboard!]) await bench.visit(win, page);
    hourly.push({ signals: (hour * SIGNALS) / HOURS, pssMiB: treeMemory(app.pid).pssMiB });
    log(
      `${app.kind}: hour ${hour}/${HOURS}, ${hourly.at(-1)!.signals} signals, PSS ${hourly.at(-1)!.pssMiB.toFixed(0)} MiB`,
    );
  }
  await sleep(SETTLE_MS);
  const end = await measurePoint(bench, app, win);
  return { signals: SIGNALS, hours: HOURS, start, end, hourly, unseenBatches };
}
