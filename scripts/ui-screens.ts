// Pictures of every page at the main window's size, to compare two UI builds pixel by pixel (a change that
// should not change the look). The service's answers are recorded once and replayed, with the page's clock
// held still, so both builds see the same data at the same time.
//
//   TEST_PORT=18813 node --import tsx scripts/ui-screens.ts record <answers.json>
//   TEST_PORT=18813 node --import tsx scripts/ui-screens.ts shoot <answers.json> <dist> <out dir>
//   node --import tsx scripts/ui-screens.ts compare <dir a> <dir b>
//
// The UI builds must be made for the same TEST_PORT (make ui-test). Sign-in passes through unrecorded, so the
// answers file holds no password or token.
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium, type Browser, type Page, type Route } from 'playwright-core';
import { PAGES, STILL_LOADING } from '../e2e/support/pages.ts';
import { startStaticServer } from '../e2e/support/static-server.ts';
import { ACCOUNT, TestService } from '../e2e/support/test-service.ts';

const CHROMIUM = '/usr/bin/chromium';
const VIEWPORT = { width: 1400, height: 900 };
const SMART_MONEY_TABS = ['📊 COT Positioning', '🏛 Top Funds 13F', '🐋 Whale Sentiment', '🎯 AI Alignment'];

interface Answer {
  status: number;
  headers: Record<string, string>;
  body: string;
}

interface Recording {
  /** When the answers were recorded: the page's clock stands there while shooting. */
  time: number;
  answers: Record<string, Answer>;
}

const keyOf = (route: Route) =>
  `${route.request().method()} ${route.request().url()} ${route.request().postData() ?? ''}`;
const passesThrough = (route: Route) => new URL(route.request().url()).pathname.startsWith('/api/auth');

async function launch(): Promise<Browser> {
  return chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });
}

/** Walks every page the same way each time, calling `shot` at each view worth a picture. */
async function walk(page: Page, origin: string, shot: (name: string) => Promise<void>): Promise<void> {
  await page.goto(`${origin}/`);
  await page.locator('.login-card').waitFor();
  await shot('sign-in');
  await page.getByLabel('Email', { exact: true }).fill(ACCOUNT.email);
  await page.getByLabel('Password', { exact: true }).fill(ACCOUNT.password);
  await page.locator('.login-btn').click();
  await page.locator('.topbar-live').waitFor();
  for (const [label, loaded] of PAGES) {
    await page.locator('.sidebar-nav .nav-item').filter({ hasText: label }).click();
    await page.getByText(loaded, { exact: true }).first().waitFor();
    await settle(page);
    if (label === 'Dashboard') await chartDrawn(page);
    await shootScrolled(page, label.toLowerCase(), shot);
    if (label === 'Signals') {
      await page.locator('.signals-full .signal-reasoning').first().click();
      await page.locator('.signal-detail-title').waitFor();
      await settle(page);
      await shot('signals-detail');
    }
    if (label === 'Signals') {
      await page.getByRole('button', { name: '⚡ Run Confluence Analysis' }).click();
      await page.locator('.conf-grid').waitFor();
      await settle(page);
      await shootScrolled(page, 'signals-confluence', shot);
    }
    if (label === 'Analytics') {
      await page.getByRole('button', { name: '▶ Run Backtest' }).click();
      await page.locator('.bt-metrics, .bt-error').first().waitFor({ timeout: 30_000 });
      await settle(page);
      await shootScrolled(page, 'analytics-backtest', shot);
    }
    if (label === 'Markets') {
      for (const [i, tab] of SMART_MONEY_TABS.entries()) {
        await page.getByRole('tab', { name: tab }).click();
        await page.getByRole('tab', { name: tab }).evaluate((e) => e.scrollIntoView({ block: 'start' }));
        await settle(page);
        await shot(`markets-smart-money-${i}`);
      }
    }
    if (label === 'Paper') {
      await page.getByRole('tab', { name: /^Closed/ }).click();
      await settle(page);
      await shootScrolled(page, 'paper-closed', shot);
    }
  }
}

/** The chart's stand-in now and then misses its start on a busy machine; its Retry builds it afresh. */
async function chartDrawn(page: Page): Promise<void> {
  const retry = page.locator('.chart-container').getByRole('button', { name: 'Retry' });
  for (let attempt = 0; attempt < 3 && (await retry.count()) > 0; attempt++) {
    await retry.click();
    await settle(page);
  }
}

async function settle(page: Page): Promise<void> {
  await page.locator(STILL_LOADING).first().waitFor({ state: 'detached', timeout: 30_000 });
  await page.waitForTimeout(500);
}

/** The page from its top to its end, one window's height at a time. */
async function shootScrolled(page: Page, name: string, shot: (name: string) => Promise<void>): Promise<void> {
  const scroller = page.locator('.main-body .page-container').first();
  const scrolls = (await scroller.count()) > 0;
  for (let step = 0; ; step++) {
    if (scrolls) await scroller.evaluate((e, top) => e.scrollTo(0, top), step * 600);
    await page.waitForTimeout(100);
    await shot(`${name}-${step}`);
    const atEnd = !scrolls || (await scroller.evaluate((e) => e.scrollTop + e.clientHeight >= e.scrollHeight - 1));
    if (atEnd) return;
  }
}

async function record(answersFile: string): Promise<void> {
  const ui = await startStaticServer('dist');
  const service = await TestService.start(Number(process.env.TEST_PORT), ui.origin);
  const browser = await launch();
  const recording: Recording = { time: Date.now(), answers: {} };
  try {
    const context = await browser.newContext({ viewport: VIEWPORT });
    await context.route(`${service.url}/api/**`, async (route) => {
      if (passesThrough(route)) return route.continue();
      const response = await route.fetch();
      const body = await response.text();
      recording.answers[keyOf(route)] ??= { status: response.status(), headers: response.headers(), body };
      await route.fulfill({ response, body });
    });
    await walk(await context.newPage(), ui.origin, async () => {});
    writeFileSync(answersFile, JSON.stringify(recording));
    console.log(`${Object.keys(recording.answers).length} answers recorded`);
  } finally {
    await browser.close();
    await ui.close();
    await service.close();
  }
}

async function shoot(answersFile: string, dist: string, outDir: string): Promise<void> {
  const recording = JSON.parse(readFileSync(answersFile, 'utf8')) as Recording;
  const ui = await startStaticServer(dist);
  const service = await TestService.start(Number(process.env.TEST_PORT), ui.origin);
  const browser = await launch();
  mkdirSync(outDir, { recursive: true });
  const unrecorded = new Set<string>();
  try {
    const context = await browser.newContext({ viewport: VIEWPORT });
    await context.clock.setFixedTime(recording.time + 5_000);
    await context.route(`${service.url}/api/**`, async (route) => {
      const answer = recording.answers[keyOf(route)];
      // Recorded for another origin: the UI server's port changes from run to run.
      const headers = { ...answer?.headers, 'access-control-allow-origin': ui.origin };
      if (answer) return route.fulfill({ ...answer, headers });
      if (!passesThrough(route)) unrecorded.add(keyOf(route).split(' ').slice(0, 2).join(' '));
      return route.continue();
    });
    const page = await context.newPage();
    await walk(page, ui.origin, async (name) => {
      await page.screenshot({ path: join(outDir, `${name}.png`), animations: 'disabled' });
    });
    console.log(`${readdirSync(outDir).length} pictures in ${outDir}`);
    if (unrecorded.size > 0) console.log(`not recorded, answered live: ${[...unrecorded].join(', ')}`);
  } finally {
    await browser.close();
    await ui.close();
    await service.close();
  }
}

// Plain script text: the runner's compiler would wrap named functions in helpers the page lacks.
const PIXEL_DIFF = `async (a, b) => {
  const decode = async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, image.width, image.height);
  };
  const [x, y] = await Promise.all([decode(a), decode(b)]);
  if (x.width !== y.width || x.height !== y.height) return 'size ' + x.width + 'x' + x.height + ' vs ' + y.width + 'x' + y.height;
  let pixels = 0;
  for (let i = 0; i < x.data.length; i += 4) {
    if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2] || x.data[i + 3] !== y.data[i + 3]) pixels++;
  }
  return pixels === 0 ? '' : pixels + ' pixels differ';
}`;

async function compare(dirA: string, dirB: string): Promise<void> {
  const browser = await launch();
  const page = await browser.newPage();
  let differing = 0;
  try {
    for (const name of readdirSync(dirA).sort()) {
      const other = join(dirB, name);
      if (!existsSync(other)) {
        console.log(`${name}: missing in ${dirB}`);
        differing++;
        continue;
      }
      const [a, b] = [join(dirA, name), other].map((file) => readFileSync(file).toString('base64'));
      const result = await page.evaluate<string>(`(${PIXEL_DIFF})(${JSON.stringify(a)}, ${JSON.stringify(b)})`);
      console.log(`${name}: ${result || 'identical'}`);
      if (result) differing++;
    }
  } finally {
    await browser.close();
  }
  console.log(differing === 0 ? 'all identical' : `${differing} differ`);
  process.exitCode = differing === 0 ? 0 : 1;
}

const [command, ...args] = process.argv.slice(2);
if (command === 'record' && args.length === 1) await record(args[0]);
else if (command === 'shoot' && args.length === 3) await shoot(args[0], args[1], args[2]);
else if (command === 'compare' && args.length === 2) await compare(args[0], args[1]);
else {
  console.error('usage: ui-screens.ts record <answers.json> | shoot <answers.json> <dist> <dir> | compare <a> <b>');
  process.exitCode = 2;
}
