// The bench's one table: each figure for our window, the engine's floor where it has one, and
// Chromium, with our window's ratio to each; then a day of use, the asset benchmarks, the feed
// and the stored UI's size. "—" marks what was not measured.
import type { AppKind, UiKind } from './apps.ts';
import type { DayResults } from './day-of-use.ts';
import type { FeedResults } from './feed-scenarios.ts';
import { median, percentile } from './stats.ts';
import type { Size, StartSize } from './ui-bytes.ts';
import type { DashboardRun, PageOpen, StartRun } from './window-scenarios.ts';

export interface Figures {
  signIn: Record<AppKind, StartRun[]>;
  /** Started signed in, with the service's answers held back by `answerDelayMs`. */
  dashboard: Record<UiKind, DashboardRun[]>;
  answerDelayMs: number;
  /** Whether each signed-in profile held the last known data the starts paint from. */
  lastKnown: Partial<Record<UiKind, boolean>>;
  /** Per start, each page's first opening. */
  pages: Record<UiKind, Record<string, PageOpen>[]>;
  cpu: Record<UiKind, Record<string, { idle: number; push: number }>>;
  latency: Record<UiKind, number[]>;
  day: Partial<Record<UiKind, DayResults>>;
  assets: { name: string; ns: number }[];
  feed: FeedResults | undefined;
  ui: { stored: Size; start: StartSize };
}

type Row = { label: string; unit: string } & Record<UiKind, number> & { floor?: number };

const NAMES: Record<UiKind, string> = { quantrel: 'Quantrel', chromium: 'Chromium' };

const fmt = (n: number) => (Number.isNaN(n) ? '—' : n >= 100 ? n.toFixed(0) : n.toFixed(1));
const ratio = (ours: number, theirs: number | undefined) =>
  theirs !== undefined && theirs > 0 && !Number.isNaN(ours) ? (ours / theirs).toFixed(2) : '—';
const change = (from: number, to: number) =>
  from > 0 && !Number.isNaN(to) ? `${to >= from ? '+' : ''}${(((to - from) / from) * 100).toFixed(1)} %` : '—';

function comparedRows({ signIn, dashboard, answerDelayMs, pages, cpu, latency }: Figures): Row[] {
  const rows: Row[] = [];
  const med = (runs: StartRun[], pick: (r: StartRun) => number) => median(runs.map(pick));
  // Start and memory: the floor's own page stands beside the sign-in screen.
  const startRow = (label: string, unit: string, pick: (r: StartRun) => number) =>
    rows.push({
      label,
      unit,
      quantrel: med(signIn.quantrel, pick),
      floor: med(signIn.floor, pick),
      chromium: med(signIn.chromium, pick),
    });
  const dashboardRow = (label: string, unit: string, pick: (r: StartRun) => number) =>
    rows.push({ label, unit, quantrel: med(dashboard.quantrel, pick), chromium: med(dashboard.chromium, pick) });
  startRow('start → sign-in screen painted', 'ms', (r) => r.firstPaintMs);
  dashboardRow(
    `start → signed-in Dashboard, cards painted (answers after ${answerDelayMs} ms)`,
    'ms',
    (r) => r.firstPaintMs,
  );
  // The goal sets our window's Dashboard against what Chromium takes to show the sign-in screen.
  rows.push({
    label: "  ours (as above) / Chromium's sign-in painted; goal ≤ 1.00",
    unit: 'ms',
    quantrel: med(dashboard.quantrel, (r) => r.firstPaintMs),
    chromium: med(signIn.chromium, (r) => r.firstPaintMs),
  });
  startRow('PSS, all processes, sign-in screen', 'MiB', (r) => r.memory.pssMiB);
  startRow('RSS, all processes, sign-in screen', 'MiB', (r) => r.memory.rssMiB);
  startRow('processes, sign-in screen', '', (r) => r.memory.processes);
  dashboardRow('PSS, all processes, Dashboard (50 signals)', 'MiB', (r) => r.memory.pssMiB);
  dashboardRow('RSS, all processes, Dashboard (50 signals)', 'MiB', (r) => r.memory.rssMiB);
  dashboardRow('processes, Dashboard (50 signals)', '', (r) => r.memory.processes);
  for (const page of new Set([...Object.keys(cpu.quantrel), ...Object.keys(cpu.chromium)])) {
    const pick = (kind: UiKind, what: 'idle' | 'push') => cpu[kind][page]?.[what] ?? NaN;
    rows.push({
      label: `CPU ${page}, idle`,
      unit: '% core',
      quantrel: pick('quantrel', 'idle'),
      chromium: pick('chromium', 'idle'),
    });
    rows.push({
      label: `CPU ${page}, one push / 8 s`,
      unit: '% core',
      quantrel: pick('quantrel', 'push'),
      chromium: pick('chromium', 'push'),
    });
  }
  const pageNames = new Set([...pages.quantrel, ...pages.chromium].flatMap((opens) => Object.keys(opens)));
  const p95 = (kind: UiKind, page: string, pick: (o: PageOpen) => number) =>
    percentile(
      pages[kind].map((opens) => (opens[page] ? pick(opens[page]) : NaN)).filter((ms) => !Number.isNaN(ms)),
      95,
    );
  for (const page of pageNames) {
    rows.push({
      label: `${page} opened first: click → painted p95; goal ≤ 50 ms`,
      unit: 'ms',
      quantrel: p95('quantrel', page, (o) => o.paintedMs),
      chromium: p95('chromium', page, (o) => o.paintedMs),
    });
    rows.push({
      label: `${page} opened first: click → drawn in full p95`,
      unit: 'ms',
      quantrel: p95('quantrel', page, (o) => o.completeMs),
      chromium: p95('chromium', page, (o) => o.completeMs),
    });
  }
  for (const p of [50, 95, 99]) {
    rows.push({
      label: `push → card painted p${p} (500 held, 15 shown)`,
      unit: 'ms',
      quantrel: percentile(latency.quantrel, p),
      chromium: percentile(latency.chromium, p),
    });
  }
  return rows;
}

/** Start of the day against its end, per program: [label, start, end, change]. */
function dayRows(day: Figures['day']): [string, string, string, string][] {
  const rows: [string, string, string, string][] = [];
  for (const kind of ['quantrel', 'chromium'] as const) {
    const d = day[kind];
    if (!d) continue;
    const name = NAMES[kind];
    rows.push([
      `${name}: PSS, all processes`,
      `${fmt(d.start.pssMiB)} MiB`,
      `${fmt(d.end.pssMiB)} MiB`,
      change(d.start.pssMiB, d.end.pssMiB),
    ]);
    rows.push([
      `${name}: push → card painted p99`,
      `${fmt(d.start.latencyP99Ms)} ms`,
      `${fmt(d.end.latencyP99Ms)} ms`,
      change(d.start.latencyP99Ms, d.end.latencyP99Ms),
    ]);
    // Most of a day's growth comes with the first visit to each page; the rest is the day's own.
    const firstHour = d.hourly[0]?.pssMiB ?? NaN;
    rows.push([
      `${name}: PSS, end against the first hour's`,
      `${fmt(firstHour)} MiB`,
      `${fmt(d.end.pssMiB)} MiB`,
      change(firstHour, d.end.pssMiB),
    ]);
    rows.push([`${name}: PSS after each hour (MiB)`, d.hourly.map((h) => fmt(h.pssMiB)).join(' '), '', '']);
    if (d.unseenBatches > 0) rows.push([`${name}: pushes not seen drawn`, `${d.unseenBatches} batches`, '', '']);
  }
  return rows;
}

export function printTable(figures: Figures): void {
  const { assets, feed, ui } = figures;
  const rows = comparedRows(figures);
  const days = dayRows(figures.day);
  const dayHeading = Object.values(figures.day)[0];
  const dayTitle = dayHeading
    ? `a day of use: ${dayHeading.signals} signals over ${dayHeading.hours} simulated hours`
    : 'a day of use';
  const width = Math.max(dayTitle.length, ...rows.map((r) => r.label.length), ...days.map((r) => r[0].length));
  const value = (n: number | undefined, unit: string, pad: number) =>
    (n === undefined || Number.isNaN(n) ? '—' : `${fmt(n)} ${unit}`.trim()).padStart(pad);
  const lines = [
    `${'figure'.padEnd(width)} |   Quantrel |      floor | ours/floor | Chromium app | ours/Chromium`,
    `${'-'.repeat(width)}-|------------|------------|------------|--------------|--------------`,
  ];
  for (const r of rows) {
    lines.push(
      [
        r.label.padEnd(width),
        value(r.quantrel, r.unit, 10),
        value(r.floor, r.unit, 10),
        ratio(r.quantrel, r.floor).padStart(10),
        value(r.chromium, r.unit, 12),
        ratio(r.quantrel, r.chromium),
      ].join(' | '),
    );
  }
  if (days.length > 0) {
    lines.push('', `${dayTitle.padEnd(width)} |      start |        end | change`);
    for (const [label, start, end, delta] of days) {
      lines.push(
        [label.padEnd(width), start.padStart(10), end.padStart(10), delta].filter((c) => c.trim()).join(' | '),
      );
    }
    lines.push('');
  }
  const single = (label: string, text: string) => lines.push(`${label.padEnd(width)} | ${text.padStart(10)} |`);
  // Painted before the first answer could come means painted from the profile's last known data.
  const fromKept = (['quantrel', 'chromium'] as const)
    .filter((kind) => figures.dashboard[kind].length > 0)
    .map((kind) => {
      const runs = figures.dashboard[kind];
      return `${NAMES[kind]} ${runs.filter((r) => r.beforeAnswers).length} of ${runs.length}`;
    });
  if (fromKept.length > 0) {
    const held = Object.entries(figures.lastKnown).map(
      ([kind, yes]) => `${NAMES[kind as UiKind]} ${yes ? 'yes' : 'NO'}`,
    );
    single('signed-in profile holds the last known data', held.join(', '));
    single('Dashboard cards painted before any answer could come (runs)', fromKept.join(', '));
  }
  for (const a of assets) single(a.name, `${(a.ns / 1000).toFixed(1)} µs`);
  if (feed) {
    // The fill stops at a time limit when the page cannot take 20,000 pushes quickly enough.
    single(
      `feed (Chromium): push → card painted p99, ${feed.pushed} pushed, ${feed.held} of ${feed.received} held`,
      `${fmt(feed.latencyP99Ms)} ms`,
    );
    single(
      `feed: input → paint p99 during ${feed.floodRate.toFixed(0)} msg/s for ${feed.floodSeconds} s`,
      `${fmt(feed.inputP99Ms)} ms`,
    );
    single('feed: flood end → caught up', `${fmt(feed.catchUpMs)} ms`);
    single(`feed: JS heap after ${feed.pushed} pushes`, `${fmt(feed.heapMiB)} MiB`);
    single(`feed: PSS all processes after ${feed.pushed} pushes`, `${fmt(feed.pssMiB)} MiB`);
  }
  const bytes = (label: string, size: Size, note: string) =>
    lines.push(
      `${label.padEnd(width)} | ${String(size.stored).padStart(8)} B | ${String(size.plain).padStart(8)} B plain | ${note}`,
    );
  bytes('stored UI (Brotli), all files', ui.stored, 'budgets: scripts/ui-budget.mjs');
  bytes('start script (Brotli): what index.html loads first', ui.start.script, ui.start.scripts.join(' '));
  bytes('start stylesheet (Brotli)', ui.start.style, ui.start.styles.join(' '));
  console.log(lines.join('\n'));
}
