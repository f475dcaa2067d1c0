// Page objects for the analysis panels (markets page, analytics page, confluence on the signals page),
// and what the service saw of them.
import assert from 'node:assert/strict';
import type { Locator, Page } from 'playwright-core';
import { artifact } from './paths.ts';
import type { LoggedRequest, TestService } from './test-service.ts';
import { waitFor } from './webdriver.ts';

/** How many requests the service has seen so far: a mark to count later ones from. */
export async function requestCount(service: TestService): Promise<number> {
  return (await service.log()).requests.length;
}

/** The GET requests under `prefix` (path with query) that reached the service after `since`, in arrival order. */
export async function requestsTo(service: TestService, prefix: string, since = 0): Promise<LoggedRequest[]> {
  return (await service.log()).requests.slice(since).filter((r) => r.method === 'GET' && r.path.startsWith(prefix));
}

/** Waits until at least `count` GET requests under `prefix` have reached the service after `since`. */
export function waitForRequests(
  service: TestService,
  prefix: string,
  count: number,
  since = 0,
): Promise<LoggedRequest[]> {
  return waitFor(
    async () => {
      const seen = await requestsTo(service, prefix, since);
      return seen.length >= count ? seen : undefined;
    },
    `${count} request(s) to ${prefix}`,
    5000,
  );
}

/** Proving that nothing happens takes a stretch of time in which it could have. */
export async function expectNothingSentFor(page: Page, service: TestService, quietMs: number): Promise<void> {
  const before = await service.log();
  await page.waitForTimeout(quietMs);
  const after = await service.log();
  const late = after.requests.slice(before.requests.length).map((r) => `${r.method} ${r.path}`);
  assert.deepEqual(late, [], 'no request while the page stays open');
  assert.equal(after.connections.length, before.connections.length, 'no new channel either');
}

/** The colour the element is drawn in, as the browser computes it ("rgb(0, 255, 136)"). */
export function colourOf(locator: Locator): Promise<string> {
  return locator.evaluate((element) => getComputedStyle(element).color);
}

export const rgb = {
  gain: 'rgb(0, 255, 136)', // #00ff88
  loss: 'rgb(255, 68, 68)', // #ff4444
};

/**
 * Screenshots of a page whose content scrolls inside `scroller`, one per screenful from the top:
 * artifacts/NAME-1.png, NAME-2.png, …
 */
export async function screenshotScrolledThrough(page: Page, scroller: Locator, name: string): Promise<void> {
  const { scrollHeight, clientHeight } = await scroller.evaluate((el) => ({
    scrollHeight: el.scrollHeight,
    clientHeight: el.clientHeight,
  }));
  const shots = Math.max(1, Math.ceil(scrollHeight / clientHeight));
  for (let shot = 0; shot < shots; shot++) {
    await scroller.evaluate((el, top) => el.scrollTo(0, top), shot * clientHeight);
    await page.screenshot({ path: artifact(`${name}-${shot + 1}.png`) });
  }
  await scroller.evaluate((el) => el.scrollTo(0, 0));
}

export class MarketsPage {
  readonly container: Locator;
  /** Loading texts of the panels still waiting for their answer. */
  readonly loading: Locator;
  /** The panels' headings, top to bottom. */
  readonly headings: Locator;
  readonly newsSymbols: Locator;
  readonly smartMoney: SmartMoneyPanel;
  readonly african: AfricanPanel;

  constructor(readonly page: Page) {
    this.container = page.locator('.page-container');
    this.loading = this.container.locator('.panel-loading');
    this.headings = this.container.locator('.section-header h3');
    this.newsSymbols = page.locator('.news-card .sm-symbol');
    this.smartMoney = new SmartMoneyPanel(page);
    this.african = new AfricanPanel(page);
  }

  /** Every panel has its answer (or its failure) on screen. */
  async waitUntilLoaded(): Promise<void> {
    await this.container.waitFor();
    await waitFor(async () => (await this.loading.count()) === 0, 'the markets panels to load');
  }
}

export class SmartMoneyPanel {
  readonly root: Locator;
  readonly tabs: Locator;
  readonly activeTab: Locator;
  readonly hint: Locator;
  readonly sectionTitles: Locator;
  /** The failure line of a failed load, under the panel's title. */
  readonly failure: Locator;

  constructor(page: Page) {
    this.root = page.locator('.sm-panel');
    this.tabs = this.root.getByRole('tab');
    this.activeTab = this.root.getByRole('tab', { selected: true });
    this.hint = this.root.locator('.sm-section .sm-hint');
    this.sectionTitles = this.root.locator('.sm-section .sm-subsection-title');
    this.failure = this.root.locator('.request-failure > span');
  }

  tab(text: string): Locator {
    return this.tabs.filter({ hasText: text });
  }
}

export class AfricanPanel {
  readonly cards: Locator;
  readonly activeCards: Locator;
  readonly detail: Locator;
  readonly detailName: Locator;
  readonly detailSignal: Locator;

  constructor(page: Page) {
    this.cards = page.locator('.african-card');
    this.activeCards = page.locator('.african-card.active');
    this.detail = page.locator('.african-detail');
    this.detailName = this.detail.locator('.detail-header h3');
    this.detailSignal = this.detail.locator('.african-signal-big');
  }

  card(name: string): Locator {
    return this.cards.filter({ hasText: name });
  }

  /** The value of one of the detail column's boxes ("Current Price", "RSI(14)", …). */
  detailValue(label: string): Locator {
    return this.detail.locator('.detail-box').filter({ hasText: label }).locator('.detail-value');
  }
}

export class ConfluencePanel {
  readonly root: Locator;
  readonly runButton: Locator;
  readonly refreshButton: Locator;
  readonly rerunning: Locator;
  readonly cards: Locator;

  constructor(page: Page) {
    this.root = page.locator('.conf-panel');
    this.runButton = this.root.locator('.trigger-btn');
    this.refreshButton = this.root.locator('.refresh-btn');
    this.rerunning = this.root.locator('.panel-loading');
    this.cards = this.root.locator('.conf-card');
  }

  /** Each card as the user reads it: symbol, grade and overall direction. */
  async cardSummaries(): Promise<string[]> {
    return this.cards.evaluateAll((cards) =>
      cards.map((card) =>
        Array.from(card.querySelector('.conf-card-top')!.children, (part) => part.textContent).join(' '),
      ),
    );
  }
}

export class BacktestPanel {
  readonly root: Locator;
  readonly symbol: Locator;
  readonly timeframe: Locator;
  readonly period: Locator;
  readonly runButton: Locator;
  readonly error: Locator;
  readonly metrics: Locator;
  readonly chartTitle: Locator;
  readonly curve: Locator;
  readonly tradesTitle: Locator;
  readonly tradeRows: Locator;

  constructor(page: Page) {
    this.root = page.locator('.bt-panel');
    const selects = this.root.locator('.bt-controls select');
    this.symbol = selects.nth(0);
    this.timeframe = selects.nth(1);
    this.period = selects.nth(2);
    this.runButton = this.root.locator('.trigger-btn');
    this.error = this.root.locator('.sm-error');
    this.metrics = this.root.locator('.bt-metric');
    this.chartTitle = this.root.locator('.bt-chart-title');
    this.curve = this.root.locator('.bt-svg polyline');
    this.tradesTitle = this.root.locator('.bt-trades-title');
    this.tradeRows = this.root.locator('.bt-trades tbody tr');
  }

  /** Label → value text of every metric card, in order. */
  metricTexts(): Promise<[string, string][]> {
    return metricTexts(this.metrics, '.bt-metric-label', '.bt-metric-val');
  }
}

export class AnalyticsPage {
  readonly performance: Locator;
  readonly rankings: Locator;
  readonly statCards: Locator;
  readonly rankingRows: Locator;

  constructor(page: Page) {
    const boxes = page.locator('.analytics-layout > .panel');
    this.performance = boxes.nth(0);
    this.rankings = boxes.nth(1);
    this.statCards = this.performance.locator('.stat-card');
    this.rankingRows = this.rankings.locator('tbody tr');
  }

  statValue(label: string): Locator {
    return this.statCards.filter({ hasText: label }).locator('.stat-value');
  }

  statTexts(): Promise<[string, string][]> {
    return metricTexts(this.statCards, '.stat-label', '.stat-value');
  }

  /** Each ranking row's cells as shown. */
  rankingCells(): Promise<string[][]> {
    return this.rankingRows.evaluateAll((rows) =>
      rows.map((row) => Array.from(row.querySelectorAll('td'), (cell) => cell.textContent ?? '')),
    );
  }
}

function metricTexts(cards: Locator, labelClass: string, valueClass: string): Promise<[string, string][]> {
  return cards.evaluateAll(
    (all, [label, value]) =>
      all.map(
        (card) =>
          [card.querySelector(label)!.textContent ?? '', card.querySelector(value)!.textContent ?? ''] as [
            string,
            string,
          ],
      ),
    [labelClass, valueClass] as const,
  );
}
