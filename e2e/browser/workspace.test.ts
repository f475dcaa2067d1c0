// The signed-in workspace: navigation, executing a signal, refreshing the shared data and the market chart.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { artifact } from '../support/paths.ts';
import { expectText } from '../support/pages.ts';
import { ACCOUNT } from '../support/test-service.ts';

const PAGE_TITLES = [
  ['Signals', 'Signals & Confluence'],
  ['Markets', 'Global Markets'],
  ['Analytics', 'Analytics & Backtest'],
  ['Paper', 'Paper Trading'],
  ['Settings', 'Settings'],
  ['Dashboard', 'Dashboard'],
] as const;

const CHART_OPTIONS = {
  container_id: 'tradingview_chart',
  autosize: true,
  interval: '60',
  timezone: 'Europe/Paris',
  theme: 'dark',
  style: '1',
  locale: 'en',
  toolbar_bg: '#0d1224',
  enable_publishing: false,
  hide_side_toolbar: false,
  allow_symbol_change: true,
  studies: ['RSI@tv-basicstudies', 'MACD@tv-basicstudies', 'BB@tv-basicstudies'],
  backgroundColor: '#0a0e27',
  gridColor: '#1a1f3a',
};

describe('the workspace', () => {
  const suite = useBrowserSuite();

  it('each navigation button shows its page title and is the only one marked active', async () => {
    const { workspace } = await suite.signIn();

    for (const [label, title] of PAGE_TITLES) {
      await workspace.open(label);
      await expectText(workspace.title, title);
      const active = await workspace.page.locator('.sidebar-nav .nav-item.active').allTextContents();
      assert.equal(active.length, 1, label);
      assert.match(active[0]!, new RegExp(`${label}$`));
    }
  });

  it('a trader executes a signal: the button reads "Executing..." until the service confirms, then "Executed"', async () => {
    const { workspace, latest, token } = await suite.signIn();
    const path = `/api/signals/${latest[0]!.id}/execute`;
    await suite.service.script({ method: 'POST', path, body: { message: 'Signal marked as executed' }, delayMs: 800 });
    const card = workspace.card(0);

    await card.executeButton.click();

    await expectText(card.executeButton, 'Executing...');
    assert.equal(await card.executeButton.isDisabled(), true);
    await expectText(card.executedBadge, 'Executed');
    assert.equal(await card.executeButton.count(), 0);
    const sent = (await suite.service.log()).requests.filter((r) => r.method === 'POST' && r.path === path);
    assert.equal(sent.length, 1);
    assert.equal(sent[0]!.headers.authorization, `Bearer ${token}`);
  });

  it('a failed execute leaves the button usable, says why on its card and is reported on the console', async () => {
    const { page, workspace, latest } = await suite.signIn();
    await suite.service.script({
      method: 'POST',
      path: `/api/signals/${latest[1]!.id}/execute`,
      status: 500,
      body: { detail: 'Exchange down' },
    });
    const card = workspace.card(1);
    const reported = page.waitForEvent('console', (message) => message.text().startsWith('Execute failed:'));

    await card.executeButton.click();

    await reported;
    await expectText(card.executeButton, 'Execute');
    assert.equal(await card.executeButton.isEnabled(), true);
    assert.equal(await card.executedBadge.count(), 0);
    await expectText(card.root.locator('.action-failure'), 'Exchange down');
    assert.equal(await page.getByText('Exchange down').count(), 1, 'only on that card');
  });

  for (const label of ['Dashboard', 'Signals']) {
    it(`on the ${label} page the refresh button reads "..." and is disabled while the reload runs`, async () => {
      const { workspace } = await suite.signIn();
      await workspace.open(label);
      await suite.service.script({
        method: 'GET',
        path: '/api/analytics/rankings',
        body: { rankings: [] },
        delayMs: 1000,
      });

      await workspace.refreshButton.click();

      await expectText(workspace.refreshButton, '...');
      assert.equal(await workspace.refreshButton.isDisabled(), true);
      await workspace.expectRefreshIdle();
      assert.equal(await workspace.refreshButton.isEnabled(), true);
    });
  }

  it('a refresh that fails in part changes nothing: a pushed signal stays listed', async () => {
    const { page, workspace, latest } = await suite.signIn();
    const pushed = {
      id: 910001,
      symbol: 'SOL/USDT',
      signal_type: 'LONG',
      confidence: 0.7,
      entry_price: 150,
      created_at: new Date().toISOString(),
    };
    await suite.service.push(ACCOUNT.userId, { type: 'new_signal', data: pushed });
    await workspace.expectSignalCount(latest.length + 1);
    await suite.service.script({
      method: 'GET',
      path: '/api/analytics/rankings',
      status: 503,
      body: { detail: 'Busy' },
    });
    const reported = page.waitForEvent('console', (message) => message.type() === 'error');

    await workspace.refreshButton.click();

    await reported;
    await workspace.expectRefreshIdle();
    await workspace.expectSignalCount(latest.length + 1);
    await expectText(workspace.card(0).symbol, 'SOL/USDT');
  });

  it('the chart shows BTCUSD at one-hour bars, then Gold when chosen, from its own frame, which fetches the script once', async () => {
    const { page, workspace } = await suite.signIn();
    const chartFetches = async () =>
      (await suite.service.log()).requests.filter((r) => r.method === 'GET' && r.path === '/chart/tv.js').length;
    const chart = await workspace.chartFrame();
    const widgets = async () => (await chart.evaluate(() => window.__tvWidgets ?? [])) as Record<string, unknown>[];
    const widgetCount = async (n: number) =>
      chart.waitForFunction((count) => (window.__tvWidgets?.length ?? 0) >= count, n);

    await widgetCount(1);
    assert.deepEqual((await widgets())[0], { ...CHART_OPTIONS, symbol: 'BTCUSD' });
    await workspace.chartOverlay.waitFor({ state: 'detached' });
    await page.screenshot({ path: artifact('browser-dashboard.png') });

    await workspace.chartSymbol.selectOption({ label: 'Gold (XAU/USD)' });
    await widgetCount(2);
    assert.deepEqual((await widgets())[1], { ...CHART_OPTIONS, symbol: 'XAUUSD' });
    assert.equal(await workspace.chartOverlay.count(), 0, 'no overlay for a change of symbol');
    assert.equal(await chart.locator('script#tv-script').count(), 1, 'one script element');
    assert.equal(await chartFetches(), 1, 'a change of symbol fetches nothing');
    assert.equal(await page.locator('script#tv-script').count(), 0, "the app's own document loads no chart script");

    await workspace.open('Markets');
    await expectText(workspace.title, 'Global Markets');
    await workspace.open('Dashboard');
    const back = await workspace.chartFrame();
    await back.waitForFunction(() => (window.__tvWidgets?.length ?? 0) >= 1);
    const shown = (await back.evaluate(() => window.__tvWidgets ?? [])) as Record<string, unknown>[];
    assert.deepEqual(
      shown.map((options) => options.symbol),
      ['XAUUSD'],
      'the chosen symbol survives a change of page',
    );
    assert.equal(await workspace.chartSymbol.inputValue(), 'XAUUSD');
    assert.equal(await chartFetches(), 2, 'a new chart frame fetches the script again');
  });

  itKeepsSecretsOffTheConsole(suite);
});
