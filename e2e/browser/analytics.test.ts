// The analyses that run on request (confluence on the signals page, the backtest) and the analytics
// page's performance and rankings, which come from the workspace's first load.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  AnalyticsPage,
  BacktestPanel,
  ConfluencePanel,
  colourOf,
  expectNothingSentFor,
  requestCount,
  requestsTo,
  rgb,
  screenshotScrolledThrough,
} from '../support/analysis-pages.ts';
import { itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { expectText } from '../support/pages.ts';
import { ACCOUNT } from '../support/test-service.ts';

const CONFLUENCE = '/api/analytics/confluence?symbols=BTC%2FUSDT,ETH%2FUSDT,SOL%2FUSDT,XAU%2FUSD';
const BACKTEST = '/api/analytics/backtest';

function confluenceEntry(symbol: string, strength: string, overall: string) {
  return {
    symbol,
    strength,
    overall_signal: overall,
    confluence_score: 2,
    avg_confidence: 0.666,
    timeframes: {
      '1h': { signal: overall, confidence: 0.7 },
      '4h': { signal: overall, confidence: 0.65 },
      '1d': { signal: 'NEUTRAL', confidence: 0.55 },
    },
    recommendation: 'Deux timeframes sur trois alignés — entrer sur repli.',
  };
}

const PERFORMANCE = {
  period_days: 30,
  total_trades: 42,
  win_rate: 0.4999,
  total_profit_pct: -3.456,
  avg_profit_per_trade: 0,
};
const SHOWN_PERFORMANCE: [string, string, string][] = [
  ['Total Trades', '42', 'rgb(255, 255, 255)'],
  ['Win Rate', '50.0%', rgb.loss],
  ['Total P&L', '-3.46%', rgb.loss],
  ['Avg/Trade', '+0.00%', rgb.gain],
];

const RANKINGS = [
  { symbol: 'SOL/USDT', score: 78.24, avg_profit_pct: 2.5, win_rate: 0.6, total_trades: 14, sharpe_ratio: 1.8 },
  { symbol: 'XAU/USD', score: 61, avg_profit_pct: 0, win_rate: 0.59, total_trades: 9, sharpe_ratio: 1.234 },
  { symbol: 'ETH/USDT', score: 40.04, avg_profit_pct: -0.75, win_rate: 0.4, total_trades: 6, sharpe_ratio: 0.5 },
  { symbol: 'EUR/USD', score: 12.3, avg_profit_pct: -1.2, win_rate: 0.39, total_trades: 3, sharpe_ratio: -0.42 },
];
const SHOWN_RANKINGS = [
  ['🥇', 'SOL/USDT', '78.2', '+2.50%', '60%', '14', '1.80'],
  ['🥈', 'XAU/USD', '61.0', '+0.00%', '59%', '9', '1.23'],
  ['🥉', 'ETH/USDT', '40.0', '-0.75%', '40%', '6', '0.50'],
  ['#4', 'EUR/USD', '12.3', '-1.20%', '39%', '3', '-0.42'],
];

/** Twelve trades, entries 100 to 111 in time order, so the newest is easy to spot. */
const TRADES = Array.from({ length: 12 }, (_, i) => ({
  direction: i % 2 ? 'SHORT' : 'LONG',
  entry: 100 + i,
  exit: 101 + i,
  result: i % 3 ? 'TP1' : 'SL',
  pnl_pct: i % 3 ? 1.5 : -1,
}));
const BACKTEST_ANSWER = {
  total_trades: 12,
  win_rate: 0.55,
  profit_factor: 1.5,
  sharpe_ratio: 0.99,
  max_drawdown_pct: 15.01,
  total_return_pct: -2.5,
  avg_win_pct: 3.2,
  avg_loss_pct: -1.75,
  final_capital: 12345.5,
  equity_curve: [10000, 9800, 10400, 12345.5],
  recent_trades: TRADES,
};
const SHOWN_METRICS = [
  ['Total Trades', '12'],
  ['Win Rate', '55.0%'],
  ['Profit Factor', '1.50'],
  ['Sharpe Ratio', '0.99'],
  ['Max Drawdown', '15.0%'],
  ['Total Return', '-2.5%'],
  ['Avg Win', '+3.20%'],
  ['Avg Loss', '-1.75%'],
];

describe('the analyses', () => {
  const suite = useBrowserSuite();

  it('confluence asks nothing until its button, then runs and re-runs with the four symbols', async () => {
    const { page, workspace } = await suite.signIn();
    const confluence = new ConfluencePanel(page);
    await workspace.open('Signals');
    await expectText(confluence.runButton, '⚡ Run Confluence Analysis');
    await expectNothingSentFor(page, suite.service, 1000);

    await suite.service.script({
      method: 'GET',
      path: CONFLUENCE,
      delayMs: 800,
      body: {
        confluence: [confluenceEntry('BTC/USDT', 'STRONG', 'LONG'), confluenceEntry('XAU/USD', 'CONFLICT', 'NEUTRAL')],
      },
    });
    await confluence.runButton.click();
    await expectText(confluence.runButton, ' Analysing 3 timeframes...');
    assert.equal(await confluence.runButton.isDisabled(), true);
    await confluence.cards.first().waitFor();
    assert.deepEqual(await confluence.cardSummaries(), ['BTC/USDT STRONG LONG', 'XAU/USD CONFLICT NEUTRAL']);

    await suite.service.script({
      method: 'GET',
      path: CONFLUENCE,
      delayMs: 800,
      body: { confluence: [confluenceEntry('ETH/USDT', 'WEAK', 'SHORT')] },
    });
    await confluence.refreshButton.click();
    await expectText(confluence.rerunning, 'Re-running analysis...');
    assert.equal(await confluence.cards.count(), 0, 'the old cards are hidden while it runs');
    await confluence.rerunning.waitFor({ state: 'detached' });
    assert.deepEqual(await confluence.cardSummaries(), ['ETH/USDT WEAK SHORT']);

    const sent = await requestsTo(suite.service, '/api/analytics/confluence');
    assert.deepEqual(
      sent.map((r) => r.path),
      [CONFLUENCE, CONFLUENCE],
    );
  });

  it('a failed confluence run says why and changes nothing: first the button comes back, later the earlier cards', async () => {
    const { page, workspace } = await suite.signIn();
    const confluence = new ConfluencePanel(page);
    await workspace.open('Signals');
    const failure = {
      method: 'GET',
      path: CONFLUENCE,
      status: 500,
      body: { detail: 'Analysis engine busy' },
      delayMs: 500,
    };

    await suite.service.script(failure);
    await confluence.runButton.click();
    await expectText(confluence.runButton, ' Analysing 3 timeframes...');
    await expectText(confluence.runButton, '⚡ Run Confluence Analysis');
    assert.equal(await confluence.runButton.isEnabled(), true);
    assert.equal(await confluence.cards.count(), 0);
    await expectText(page.locator('.conf-panel > .action-failure'), 'Analysis engine busy');

    await confluence.runButton.click();
    await confluence.refreshButton.waitFor();
    const shown = await confluence.cardSummaries();
    assert.equal(shown.length, 4, 'one card per symbol');
    // The service grades every answer STRONG, MODERATE, WEAK and CONFLICT, in some order.
    assert.deepEqual(shown.map((card) => card.split(' ')[1]).sort(), ['CONFLICT', 'MODERATE', 'STRONG', 'WEAK']);
    await screenshotScrolledThrough(page, page.locator('.page-container'), 'browser-signals');

    await suite.service.script(failure);
    await confluence.refreshButton.click();
    await expectText(confluence.rerunning, 'Re-running analysis...');
    await confluence.refreshButton.waitFor();
    assert.deepEqual(await confluence.cardSummaries(), shown);
    await expectText(page.locator('.conf-panel > .action-failure'), 'Analysis engine busy');
  });

  it("the analytics page shows the first load's performance and rankings without asking the service again", async () => {
    await suite.service.script({ method: 'GET', path: '/api/analytics/performance', body: PERFORMANCE });
    await suite.service.script({
      method: 'GET',
      path: '/api/analytics/rankings',
      body: { rankings: RANKINGS, period_days: 3 },
    });
    const { page, workspace } = await suite.signIn();
    const analytics = new AnalyticsPage(page);
    const since = await requestCount(suite.service);

    await workspace.open('Analytics');

    await analytics.statCards.first().waitFor();
    assert.deepEqual(
      await analytics.statTexts(),
      SHOWN_PERFORMANCE.map(([label, text]) => [label, text]),
    );
    for (const [label, , colour] of SHOWN_PERFORMANCE)
      assert.equal(await colourOf(analytics.statValue(label)), colour, label);
    assert.deepEqual(await analytics.rankingCells(), SHOWN_RANKINGS);
    const winRateGrades = await analytics.rankings
      .locator('.winrate-cell')
      .evaluateAll((cells) => cells.map((cell) => cell.className));
    assert.deepEqual(winRateGrades, [
      'winrate-cell positive',
      'winrate-cell neutral',
      'winrate-cell neutral',
      'winrate-cell negative',
    ]);
    await expectNothingSentFor(page, suite.service, 1000);
    assert.equal(await requestCount(suite.service), since, 'the page reads what the workspace loaded');
  });

  it('when the first load fails the analytics page says so in both boxes and loads on Retry', async () => {
    await suite.service.script({
      method: 'GET',
      path: '/api/analytics/rankings',
      status: 503,
      body: { detail: 'Rankings are being recomputed' },
    });
    const { page, login, workspace } = await suite.openApp();
    const reported = page.waitForEvent('console', (message) => message.type() === 'error');
    await login.signIn(ACCOUNT.email, ACCOUNT.password);
    await reported;

    await workspace.open('Analytics');

    const failures = page.locator('.analytics-layout .request-failure > span');
    await expectText(failures, 'Rankings are being recomputed');
    assert.deepEqual(await failures.allTextContents(), Array(2).fill('Rankings are being recomputed'));
    assert.equal(await page.locator('.empty-state').count(), 0, 'no box says there is no data');

    await page.locator('.analytics-layout').getByRole('button', { name: 'Retry' }).first().click();
    const analytics = new AnalyticsPage(page);
    await analytics.statCards.first().waitFor();
    assert.equal(await failures.count(), 0);
  });

  it('a backtest runs with the chosen symbol, timeframe and period and shows its metrics, curve and trades', async () => {
    const { page, workspace } = await suite.signIn();
    const backtest = new BacktestPanel(page);
    await workspace.open('Analytics');
    await backtest.symbol.selectOption('ETH/USDT');
    await backtest.timeframe.selectOption('4h');
    await backtest.period.selectOption({ label: '180 days' });
    assert.equal((await requestsTo(suite.service, BACKTEST)).length, 0, 'choosing does not run a test');
    const query = `${BACKTEST}?symbol=ETH%2FUSDT&timeframe=4h&days=180`;
    await suite.service.script({ method: 'GET', path: query, body: BACKTEST_ANSWER, delayMs: 800 });

    await backtest.runButton.click();

    // Text and state in one look: on a loaded machine the answer can land between two looks.
    await expectText(backtest.runButton.and(page.locator(':disabled')), ' Running...');
    await expectText(backtest.runButton, '▶ Run Backtest');
    assert.deepEqual(
      (await requestsTo(suite.service, BACKTEST)).map((r) => r.path),
      [query],
    );
    assert.deepEqual(await backtest.metricTexts(), SHOWN_METRICS);
    await expectText(backtest.chartTitle, 'Equity Curve — $12,345.5');
    const points = (await backtest.curve.getAttribute('points'))!.split(' ');
    assert.equal(points.length, 4);
    assert.equal(points.at(-1), '800,10', 'the final, highest equity ends top right');
    assert.equal(await backtest.curve.getAttribute('stroke'), '#22c55e');
    await expectText(backtest.tradesTitle, 'Recent Trades (last 10)');
    assert.equal(await backtest.tradeRows.count(), 10);
    const entries = await backtest.tradeRows.evaluateAll((rows) =>
      rows.map((row) => row.querySelectorAll('td')[1]!.textContent),
    );
    assert.deepEqual(entries, ['111', '110', '109', '108', '107', '106', '105', '104', '103', '102'], 'newest first');
  });

  it("a backtest the service cannot run shows the service's reason until a run succeeds", async () => {
    const { page, workspace, token } = await suite.signIn();
    const backtest = new BacktestPanel(page);
    await workspace.open('Analytics');

    await backtest.timeframe.selectOption('5m');
    await backtest.runButton.click();

    await expectText(backtest.error, 'Not enough history: 5m over 90 days needs 25920 candles (limit 20000)');
    assert.equal(await backtest.metrics.count(), 0);
    await backtest.timeframe.selectOption('1h');
    assert.equal(await backtest.error.count(), 1, 'the result stays until the next run');

    await backtest.runButton.click();

    await backtest.error.waitFor({ state: 'detached' });
    const expected = await suite.service.api<{ total_trades: number }>(
      '/analytics/backtest?symbol=BTC%2FUSDT&timeframe=1h&days=90',
      token,
    );
    assert.deepEqual((await backtest.metricTexts())[0], ['Total Trades', String(expected.total_trades)]);
    assert.equal(await backtest.tradeRows.count(), 10);
    await screenshotScrolledThrough(page, page.locator('.page-container'), 'browser-analytics');
  });

  itKeepsSecretsOffTheConsole(suite);
});
