// The markets page: its six panels load together when it opens, stay quiet while it is open,
// and load afresh on every visit.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Page } from 'playwright-core';
import {
  MarketsPage,
  expectNothingSentFor,
  requestCount,
  requestsTo,
  screenshotScrolledThrough,
  waitForRequests,
} from '../support/analysis-pages.ts';
import { itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { expectText } from '../support/pages.ts';
import { artifact } from '../support/paths.ts';
import type { TestService } from '../support/test-service.ts';

const ANALYTICS = '/api/analytics/';
const NEWS = '/api/analytics/news?symbols=BTC%2FUSDT,ETH%2FUSDT,SOL%2FUSDT,XAU%2FUSD,EUR%2FUSD';

/** The page's six requests, each with a small answer. */
const MARKET_ANSWERS: [string, unknown][] = [
  [
    '/api/analytics/macro',
    {
      high_impact: 1,
      risk_alert: false,
      risk_events: [],
      events: {
        '2025-03-07': [{ country: 'USD', title: 'Non-Farm Payrolls', impact: 'High', is_key: true, forecast: '180K' }],
      },
    },
  ],
  [
    NEWS,
    {
      'BTC/USDT': { label: 'BULLISH', score: 35, summary: 'Flux acheteurs.', headlines: ['Bitcoin breaks resistance'] },
    },
  ],
  [
    '/api/analytics/smart-money',
    { cot: {}, top_funds: [], whale: { long_short_ratios: {}, funding_rates: {} }, alignment: {} },
  ],
  ['/api/analytics/onchain', { interpretation: { bias: 'NEUTRAL', signals: [] }, btc: {}, eth: {} }],
  ['/api/analytics/african', { data: [] }],
  ['/api/analytics/commodities', { commodities: [] }],
];

const PANEL_HEADINGS = [
  'Macro Calendar',
  'News Sentiment',
  'Smart Money Tracker',
  'On-Chain Data',
  'African Stock Exchanges',
  'Commodities & Metals',
];

const SMART_MONEY_TABS = [
  {
    tab: '🏛 Top Funds 13F',
    shows: 'SEC EDGAR 13F quarterly filings — most recent holdings (top 10 positions by value).',
  },
  { tab: '🐋 Whale Sentiment', shows: 'Long/Short Ratios (Coinglass)' },
  { tab: '🎯 AI Alignment', shows: "How much do institutional/whale signals agree with Vireo's AI analysis?" },
  {
    tab: '📊 COT Positioning',
    shows: 'CFTC Commitments of Traders — net speculative (non-commercial) positions. Positive = net long.',
  },
];

/** A route's paths without their queries, sorted: one entry per request. */
const routesOf = (paths: string[]) => paths.map((path) => path.split('?')[0]!).sort();
const ROUTES = routesOf(MARKET_ANSWERS.map(([path]) => path));

const AFRICAN_ANSWER = {
  data: [
    {
      symbol: 'NPN.JO',
      name: 'Naspers',
      exchange: 'JSE',
      country: 'South Africa',
      currency: 'ZAR',
      signal: 'BUY',
      current_price: 12.3,
      daily_change_pct: 0,
      monthly_projection: {
        projected_next_month_pct: 2.34,
        projected_low_pct: -3.1,
        projected_high_pct: 7.85,
        ytd_return_pct: 11.2,
        avg_monthly_return_pct: 0.8,
        positive_months_pct: 58.3,
      },
      technical: { rsi: 44.4, support: 11.5, resistance: 13.25, trend: 'UPTREND' },
      ai_analysis: 'Naspers (JSE) : tendance haussière.',
    },
    {
      symbol: 'ORAC.BC',
      name: 'Orange Côte d’Ivoire',
      exchange: 'BRVM',
      country: 'Côte d’Ivoire',
      currency: 'XOF',
      error: 'No data returned by yfinance for ORAC.BC',
    },
    {
      symbol: 'DANGCEM.LG',
      name: 'Dangote Cement',
      exchange: 'NGX',
      country: 'Nigeria',
      currency: 'NGN',
      signal: 'SELL',
      current_price: 612.3,
      daily_change_pct: -1.25,
      monthly_projection: {
        projected_next_month_pct: -0.04,
        projected_low_pct: -6.2,
        projected_high_pct: 4.1,
        ytd_return_pct: -8.5,
        avg_monthly_return_pct: -0.3,
        positive_months_pct: 41,
      },
      technical: { rsi: 68.2, support: 590.1, resistance: 640.75, trend: 'SIDEWAYS' },
      ai_analysis: 'Dangote Cement (NGX) : surachat.',
    },
  ],
};

describe('the markets page', () => {
  const suite = useBrowserSuite();

  it('opening the markets page sends its six requests at once, the news one with the five symbols', async () => {
    const { page, workspace, token } = await suite.signIn();
    // Every answer is held back, so a request sent only after another's answer would come too late.
    for (const [path, body] of MARKET_ANSWERS) await suite.service.script({ method: 'GET', path, body, delayMs: 2500 });
    const markets = new MarketsPage(page);
    const since = await requestCount(suite.service);

    await workspace.open('Markets');

    const sent = await waitForRequests(suite.service, ANALYTICS, 6, since);
    assert.equal(await markets.loading.count(), 6, 'all six were sent before any answer came back');
    assert.deepEqual(routesOf(sent.map((r) => r.path)), ROUTES);
    assert.ok(
      sent.some((r) => r.path === NEWS),
      'news asks for the five symbols, slashes encoded',
    );
    for (const request of sent) assert.equal(request.headers.authorization, `Bearer ${token}`, request.path);

    await markets.waitUntilLoaded();
    assert.deepEqual(await markets.headings.allTextContents(), PANEL_HEADINGS);
    assert.equal((await requestsTo(suite.service, ANALYTICS, since)).length, 6, 'one request per panel');
  });

  it('the page asks nothing more while it stays open, and every visit loads it afresh', async () => {
    const { page, workspace } = await suite.signIn();
    const markets = new MarketsPage(page);
    const since = await requestCount(suite.service);
    await workspace.open('Markets');
    await markets.waitUntilLoaded();
    assert.deepEqual(routesOf((await requestsTo(suite.service, ANALYTICS, since)).map((r) => r.path)), ROUTES);
    // The service sends a numeric ticker after the symbols asked for; it must stay last.
    assert.deepEqual(await markets.newsSymbols.allTextContents(), [
      'BTC/USDT',
      'ETH/USDT',
      'SOL/USDT',
      'XAU/USD',
      'EUR/USD',
      '7203',
    ]);
    await screenshotScrolledThrough(page, markets.container, 'browser-markets');
    await markets.smartMoney.tab('🏛 Top Funds 13F').click();

    await expectNothingSentFor(page, suite.service, 3000);

    await workspace.open('Dashboard');
    await expectText(workspace.title, 'Dashboard');
    await workspace.open('Markets');
    await markets.waitUntilLoaded();
    const twice = ROUTES.flatMap((route) => [route, route]);
    assert.deepEqual(routesOf((await requestsTo(suite.service, ANALYTICS, since)).map((r) => r.path)), twice);
    await expectText(markets.smartMoney.activeTab, '📊 COT Positioning');
  });

  it('the smart-money tabs switch from the one answer without asking the service again', async () => {
    const { page, workspace } = await suite.signIn();
    const markets = new MarketsPage(page);
    await workspace.open('Markets');
    await markets.waitUntilLoaded();
    const { smartMoney } = markets;
    await expectText(smartMoney.activeTab, '📊 COT Positioning');
    const before = await requestCount(suite.service);

    for (const { tab, shows } of SMART_MONEY_TABS) {
      await smartMoney.tab(tab).click();
      await expectText(smartMoney.activeTab, tab);
      await expectText(smartMoney.hint.or(smartMoney.sectionTitles), shows);
    }

    assert.equal(await smartMoney.activeTab.count(), 1);
    assert.equal(await requestCount(suite.service), before, 'no request for a change of tab');
    assert.equal((await requestsTo(suite.service, '/api/analytics/smart-money')).length, 1);
  });

  const failures: { when: string; shows: string; arrange: (service: TestService, page: Page) => Promise<unknown> }[] = [
    {
      when: 'the service answers an error with a detail text',
      shows: 'CFTC report not published yet — réessayez après 15:30 ET',
      arrange: (service) =>
        service.script({
          method: 'GET',
          path: '/api/analytics/smart-money',
          status: 500,
          body: { detail: 'CFTC report not published yet — réessayez après 15:30 ET' },
        }),
    },
    {
      when: 'the error answer has no detail',
      shows: "Couldn't load — the service failed (error 500).",
      arrange: (service) =>
        service.script({ method: 'GET', path: '/api/analytics/smart-money', status: 500, body: {} }),
    },
    {
      when: 'the detail is not text',
      shows: "Couldn't load — the service failed (error 502).",
      arrange: (service) =>
        service.script({
          method: 'GET',
          path: '/api/analytics/smart-money',
          status: 502,
          body: { detail: ['upstream timeout'] },
        }),
    },
    {
      when: 'the service cannot be reached',
      shows: "Couldn't load — the service could not be reached.",
      arrange: (_, page) => page.route('**/api/analytics/smart-money', (route) => route.abort('connectionrefused')),
    },
  ];

  for (const { when, shows, arrange } of failures) {
    it(`the smart-money panel shows "${shows}" under its title when ${when}; the other panels load`, async () => {
      const { page, workspace } = await suite.signIn();
      await arrange(suite.service, page);
      const markets = new MarketsPage(page);

      await workspace.open('Markets');

      await markets.waitUntilLoaded();
      await expectText(markets.smartMoney.failure, shows);
      assert.equal(await markets.smartMoney.tabs.count(), 0, 'no tabs or footer');
      assert.deepEqual(await markets.headings.allTextContents(), PANEL_HEADINGS);
      assert.equal(await page.locator('.request-failure').count(), 1, 'the other panels loaded');
    });
  }

  it('choosing an African stock opens its detail column; choosing another moves it there', async () => {
    const { page, workspace } = await suite.signIn();
    await suite.service.script({ method: 'GET', path: '/api/analytics/african', body: AFRICAN_ANSWER });
    const markets = new MarketsPage(page);
    const { african } = markets;
    await workspace.open('Markets');
    await markets.waitUntilLoaded();
    assert.deepEqual(
      await african.cards.locator('.african-name').allTextContents(),
      ['Naspers', 'Dangote Cement'],
      'the failed stock is left out',
    );
    assert.equal(await african.detail.count(), 0, 'no detail before a choice');

    await african.card('Dangote Cement').click();

    await expectText(african.detailName, 'Dangote Cement');
    await expectText(african.detailSignal, 'SELL');
    await expectText(african.detailValue('Current Price'), '612.3000 NGN');
    assert.deepEqual(await african.activeCards.locator('.african-name').allTextContents(), ['Dangote Cement']);
    await african.detail.scrollIntoViewIfNeeded();
    await page.screenshot({ path: artifact('browser-markets-african-detail.png') });

    await african.card('Naspers').click();

    await expectText(african.detailName, 'Naspers');
    await expectText(african.detailValue('Current Price'), '12.3000 ZAR');
    await expectText(african.detailValue('Daily Change'), '+0.00%');
    assert.deepEqual(await african.activeCards.locator('.african-name').allTextContents(), ['Naspers']);
  });

  itKeepsSecretsOffTheConsole(suite);
});
