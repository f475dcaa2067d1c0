// Live-feed benchmark: push→card latency with few and many signals held, page responsiveness
// during a push flood, and JS heap after many pushes, in headless Chromium against the demo
// service in test mode. Prints one JSON object. Needs a UI built for TEST_PORT (make ui-test).
//   TEST_PORT=18801 node --import tsx scripts/bench/feed.ts
// BENCH_LEVELS (default 500,20000), BENCH_SAMPLES (60), BENCH_FLOOD_RATE (1000 per s),
// BENCH_FLOOD_SECONDS (30) change the load.
import { chromium, type Page } from 'playwright-core';
import { distDir } from '../../e2e/support/paths.ts';
import { startStaticServer } from '../../e2e/support/static-server.ts';
import { ACCOUNT, TestService } from '../../e2e/support/test-service.ts';

const LEVELS = (process.env.BENCH_LEVELS ?? '500,20000').split(',').map(Number);
const SAMPLES = Number(process.env.BENCH_SAMPLES ?? 60);
const FLOOD_RATE = Number(process.env.BENCH_FLOOD_RATE ?? 1000);
const FLOOD_SECONDS = Number(process.env.BENCH_FLOOD_SECONDS ?? 30);
const FILL_BATCH = 100;
const FILL_PAUSE_MS = 50;
const TICK_MS = 10;
const WAIT_MS = 120_000;

// Watches the first card each frame: the frame in which a new one is first seen is the one that paints it.
const PROBE = `(() => {
  const seen = [];
  window.__benchPainted = seen;
  let last = '';
  const watch = () => {
    const text = document.querySelector('.signal-item .signal-reasoning')?.textContent ?? '';
    if (text !== last) {
      last = text;
      const sent = /^bench (\\d+)/.exec(text);
      if (sent) seen.push(Date.now() - Number(sent[1]));
    }
    requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
})();`;

let nextId = 10_000_000;

function signalText(reasoning: string): string {
  const id = nextId++;
  return JSON.stringify({
    type: 'new_signal',
    data: {
      id,
      symbol: `B${id % 997}/USDT`,
      timeframe: '1h',
      signal_type: id % 2 ? 'LONG' : 'SHORT',
      confidence: 0.8,
      entry_price: 100 + (id % 50),
      stop_loss: 95,
      take_profit_1: 105,
      take_profit_2: 110,
      take_profit_3: 115,
      reasoning,
      created_at: new Date().toISOString(),
      is_executed: false,
    },
  });
}

/** Each text goes out as its own frame, in order. */
async function pushTexts(service: TestService, texts: string[]): Promise<void> {
  const answer = await fetch(`${service.url}/__control/push`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ userId: ACCOUNT.userId, texts }),
  });
  await answer.arrayBuffer();
}

const pushText = (service: TestService, text: string) => pushTexts(service, [text]);

async function pushMany(service: TestService, count: number): Promise<void> {
  for (let left = count; left > 0; left -= FILL_BATCH) {
    await pushTexts(service, Array.from({ length: Math.min(FILL_BATCH, left) }, () => signalText('filler')));
    // Paced so that filling measures nothing but leaves the page alive.
    await sleep(FILL_PAUSE_MS);
  }
}

const percentile = (values: number[], p: number) => {
  if (values.length === 0) return null;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const summary = (values: number[]) => ({
  n: values.length,
  p50: percentile(values, 50),
  p95: percentile(values, 95),
  p99: percentile(values, 99),
  max: values.length ? Math.max(...values) : null,
});

const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

const painted = (page: Page) => page.evaluate(() => (window as unknown as { __benchPainted: number[] }).__benchPainted.length);

async function latency(page: Page, service: TestService): Promise<ReturnType<typeof summary>> {
  const before = await painted(page);
  for (let i = 0; i < SAMPLES; i++) {
    const seen = await painted(page);
    await pushText(service, signalText(`bench ${Date.now()}`));
    await page.waitForFunction((n) => (window as unknown as { __benchPainted: number[] }).__benchPainted.length > n, seen, { timeout: WAIT_MS });
    await sleep(20);
  }
  const all = await page.evaluate(() => (window as unknown as { __benchPainted: number[] }).__benchPainted);
  return summary(all.slice(before));
}

async function heapMb(page: Page): Promise<number> {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = (await cdp.send('Runtime.getHeapUsage')) as { usedSize: number };
  await cdp.detach();
  return Math.round((usedSize / 2 ** 20) * 10) / 10;
}

async function flood(page: Page, service: TestService) {
  const answers: number[] = [];
  let flooding = true;
  const probe = (async () => {
    while (flooding) {
      const start = Date.now();
      const answered = await page.evaluate(() => 0).then(() => true, () => false);
      if (answered) answers.push(Date.now() - start);
      await sleep(100);
    }
  })();
  // One request per tick carries that tick's frames; a page or service that falls behind lowers the real rate (sendSeconds says so).
  const perTick = Math.max(1, Math.round((FLOOD_RATE * TICK_MS) / 1000));
  const start = Date.now();
  let failed = 0;
  for (let tick = 0; tick < (FLOOD_SECONDS * 1000) / TICK_MS; tick++) {
    const due = start + tick * TICK_MS;
    if (due > Date.now()) await sleep(due - Date.now());
    await pushTexts(service, Array.from({ length: perTick }, () => signalText('flood'))).catch(() => failed++);
  }
  const sentAll = Date.now();
  flooding = false;
  await probe;
  const seen = await painted(page);
  await pushText(service, signalText(`bench ${Date.now()}`));
  await page.waitForFunction((n) => (window as unknown as { __benchPainted: number[] }).__benchPainted.length > n, seen, { timeout: WAIT_MS });
  const caughtUpMs = Date.now() - sentAll;
  return { rate: FLOOD_RATE, seconds: FLOOD_SECONDS, sendSeconds: (sentAll - start) / 1000, failedRequests: failed, answerMs: summary(answers), caughtUpMs };
}

async function main() {
  const web = await startStaticServer(distDir);
  const service = await TestService.start(Number(process.env.TEST_PORT ?? 18765), web.origin);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });
  const result: Record<string, unknown> = {};
  try {
    const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
    // As a trader would have it: every signal may raise a notification.
    await context.grantPermissions(['notifications'], { origin: web.origin });
    await context.addInitScript({ content: PROBE });
    const page = await context.newPage();
    await page.goto(`${web.origin}/`);
    await page.getByLabel('Email', { exact: true }).fill(ACCOUNT.email);
    await page.getByLabel('Password', { exact: true }).fill(ACCOUNT.password);
    await page.locator('.login-btn').click();
    await page.locator('.topbar-live').waitFor({ timeout: WAIT_MS });
    await page.locator('.signal-item').first().waitFor();
    // Keep the pointer off the lists, which hold still under it.
    await page.mouse.move(5, 5);

    let held = Number.parseInt((await page.locator('.topbar-count').textContent()) ?? '0', 10);
    for (const level of LEVELS) {
      const started = Date.now();
      await pushMany(service, Math.max(0, level - held));
      held = Math.max(held, level);
      result[`latencyMs@${level}`] = { ...(await latency(page, service)), loadSeconds: (Date.now() - started) / 1000 };
      held += SAMPLES;
    }
    result.heapMbAfterPushes = { pushed: held, mb: await heapMb(page) };
    console.error(JSON.stringify(result));
    if (FLOOD_SECONDS > 0) result.flood = await flood(page, service);
  } finally {
    await browser.close();
    await service.close();
    await web.close();
  }
  console.log(JSON.stringify(result, null, 2));
}

await main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
