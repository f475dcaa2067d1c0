// The feed under load, in headless Chromium (the release window has no way in for a script, and
// these figures need one): push → card painted after 20,000 pushes, answering input during
// a flood of 1,000 messages/s, catching up after it, and memory after 20,000 pushes. Pushes go
// through the demo service's control interface, many frames per request.
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium, type Page } from 'playwright-core';
import { treeMemory } from './procs.ts';
import { ACCOUNT, type BenchService } from './service.ts';
import { percentile } from './stats.ts';
import { readdirSync, readFileSync } from 'node:fs';

export interface FeedResults {
  /** Signals pushed to fill the page (the fill stops at a time limit), how many the page counted, and how many it keeps. */
  pushed: number;
  received: number;
  held: number;
  latencyP99Ms: number;
  latencyMs: number[];
  floodSeconds: number;
  floodRate: number;
  inputs: number;
  /** Inputs whose next paint came 16 ms or more after them (Event Timing); the rest were quicker. */
  slowInputsMs: number[];
  inputP99Ms: number;
  catchUpMs: number;
  heapMiB: number;
  pssMiB: number;
}

const MARKER = '--bench-feed-browser';
const FILL = 20_000;
const FILL_LIMIT_MS = 45_000;
// Batches with short pauses fill quickly yet leave the page alive, so filling measures nothing.
const FILL_BATCH = 100;
const FILL_PAUSE_MS = 50;
const FLOOD_RATE = 1000;
const TICK_MS = 10;
const CATCH_UP_LIMIT_MS = 30_000;

const wallMs = () => performance.timeOrigin + performance.now();

/** The headless browser's own process: the one launched with our marker argument. */
function browserPid(): number {
  for (const name of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const cmd = readFileSync(`/proc/${name}/cmdline`, 'utf8');
      if (cmd.includes(MARKER) && !cmd.includes('--type=')) return Number(name);
    } catch {
      // ended meanwhile
    }
  }
  return 0;
}

/** Page side: the wall time of the paint after each change of the dashboard's list, and input timings. */
async function instrument(page: Page): Promise<void> {
  await page.evaluate(() => {
    const w = window as unknown as { __paints: number[]; __inputs: number[] };
    w.__paints = [];
    w.__inputs = [];
    const list = document.querySelector('.signals-panel')!;
    new MutationObserver(() => {
      requestAnimationFrame(() => setTimeout(() => w.__paints.push(performance.timeOrigin + performance.now()), 0));
    }).observe(list, { childList: true, subtree: true, characterData: true });
    new PerformanceObserver((entries) => {
      for (const e of entries.getEntries()) if (e.name === 'pointerdown') w.__inputs.push(e.duration);
    }).observe({ type: 'event', durationThreshold: 16, buffered: true } as PerformanceObserverInit);
  });
}

/** The top bar's badge, "5000 of 20050 signals": those the page keeps of those it has received. */
function badgeCounts(badge: string | null): { held: number; received: number } {
  const [, held = '0', received = held] = /(\d+)(?: of (\d+))?/.exec(badge ?? '') ?? [];
  return { held: Number(held), received: Number(received) };
}

const paintsAfter = (page: Page, since: number) =>
  page.evaluate((t) => (window as unknown as { __paints: number[] }).__paints.find((p) => p >= t), since);

export async function runFeedScenarios(options: {
  origin: string;
  service: BenchService;
  floodSeconds: number;
  log: (line: string) => void;
}): Promise<FeedResults> {
  const { service, floodSeconds, log } = options;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', MARKER],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.goto(`${options.origin}/`);
    await page.getByLabel('Email', { exact: true }).fill(ACCOUNT.email);
    await page.getByLabel('Password', { exact: true }).fill(ACCOUNT.password);
    await page.getByRole('button', { name: 'Sign In' }).click();
    await page.locator('.signals-panel .signal-item').first().waitFor();
    // Keep the pointer off the list, which holds still under it.
    await page.mouse.move(5, 5);
    await instrument(page);

    log(`feed: pushing ${FILL} signals`);
    const fillStart = Date.now();
    const badge = page.locator('.topbar-count');
    const target = badgeCounts(await badge.textContent()).received + FILL;
    let pushed = 0;
    while (pushed < FILL && Date.now() - fillStart < FILL_LIMIT_MS) {
      const batch = Math.min(FILL_BATCH, FILL - pushed);
      await service.push(batch);
      pushed += batch;
      await sleep(FILL_PAUSE_MS);
    }
    // Measure only once the page has taken the queued frames.
    for (let left = FILL_LIMIT_MS; left > 0 && badgeCounts(await badge.textContent()).received < target; left -= 100)
      await sleep(100);
    const { held, received } = badgeCounts(await badge.textContent());
    log(
      `feed: ${pushed} pushed in ${((Date.now() - fillStart) / 1000).toFixed(0)} s; the page keeps ${held} of ${received}`,
    );
    await sleep(2000);

    const latencyMs: number[] = [];
    for (let i = 0; i < 30; i++) {
      await sleep(150);
      const sentAt = wallMs();
      await service.push();
      let painted: number | undefined;
      for (let tries = 0; painted === undefined && tries < 100; tries++) {
        painted = await paintsAfter(page, sentAt);
        if (painted === undefined) await sleep(10);
      }
      if (painted !== undefined) latencyMs.push(painted - sentAt);
    }
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('HeapProfiler.collectGarbage');
    const heap = (await cdp.send('Runtime.getHeapUsage')) as { usedSize: number };
    const memory = treeMemory(browserPid());

    log(`feed: flood for ${floodSeconds} s`);
    await page.evaluate(() => ((window as unknown as { __inputs: number[] }).__inputs = []));
    const floodStart = Date.now();
    let sent = 0;
    let inputs = 0;
    // One request per tick carries the frames due by then, so a slow request is made up by the next.
    const flooding = (async () => {
      for (let tick = 1; Date.now() - floodStart < floodSeconds * 1000; tick++) {
        const due = Math.floor(((Date.now() - floodStart) * FLOOD_RATE) / 1000) - sent;
        if (due > 0)
          await service.push(due).then(
            () => (sent += due),
            () => {},
          );
        await sleep(Math.max(0, floodStart + tick * TICK_MS - Date.now()));
      }
    })();
    const probing = (async () => {
      while (Date.now() - floodStart < floodSeconds * 1000) {
        await page.mouse.click(700, 20); // the top bar's title: no control there
        inputs++;
        await sleep(100);
      }
    })();
    await Promise.all([flooding, probing]);
    const floodEnd = Date.now();
    const floodRate = sent / ((floodEnd - floodStart) / 1000);
    await service.push(1, 'bench-flood-end');
    const caughtUp = await page
      .waitForFunction(
        () => document.querySelector('.signals-panel .signal-item')?.textContent?.includes('bench-flood-end'),
        undefined,
        { polling: 'raf', timeout: CATCH_UP_LIMIT_MS },
      )
      .then(
        () => true,
        () => false,
      );
    // Not caught up within the limit reads as infinite rather than as the limit.
    const catchUpMs = caughtUp ? Date.now() - floodEnd : Number.POSITIVE_INFINITY;
    await sleep(500);
    const slowInputsMs = await page.evaluate(() => (window as unknown as { __inputs: number[] }).__inputs);
    const all = [...slowInputsMs, ...Array(Math.max(0, inputs - slowInputsMs.length)).fill(0)];
    return {
      pushed,
      received,
      held,
      latencyMs,
      latencyP99Ms: percentile(latencyMs, 99),
      floodSeconds,
      floodRate,
      inputs,
      slowInputsMs,
      inputP99Ms: percentile(all, 99),
      catchUpMs,
      heapMiB: heap.usedSize / 2 ** 20,
      pssMiB: memory.pssMiB,
    };
  } finally {
    await browser.close();
  }
}
