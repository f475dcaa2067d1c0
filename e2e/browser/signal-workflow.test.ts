// The trader's day on the Signals page: narrowing and paging the list, a signal's detail, the
// keyboard, and a notification that opens its signal.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Page } from 'playwright-core';
import { axeViolations, itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { clickNotification, raisedNotifications } from '../support/notifications.ts';
import { expectText, type Workspace } from '../support/pages.ts';
import { artifact } from '../support/paths.ts';
import { ACCOUNT } from '../support/test-service.ts';
import { waitFor } from '../support/webdriver.ts';

interface FullSignal {
  id: number;
  symbol: string;
  signal_type: string;
  [field: string]: unknown;
}

/** A signal with round levels, so that its detail can be read exactly. */
function roundSignal(id: number, fields: Record<string, unknown> = {}): FullSignal {
  return {
    id,
    symbol: 'ETH/USDT',
    timeframe: '4h',
    signal_type: 'LONG',
    confidence: 0.876,
    entry_price: 2000,
    stop_loss: 1960,
    take_profit_1: 2060,
    take_profit_2: 2100,
    take_profit_3: 2160,
    reasoning:
      'Higher lows on the 4h chart, funding back to neutral and open interest rising with price: the move has room to run.',
    created_at: new Date().toISOString(),
    is_executed: false,
    ...fields,
  };
}

/** The Signals page's own parts, seen the way the trader sees them. */
function signalsPage(page: Page) {
  return {
    heading: page.locator('.page-container .panel-header h2'),
    search: page.getByRole('searchbox', { name: 'Search signals' }),
    choice: (label: string) => page.getByRole('combobox', { name: label, exact: true }),
    showMore: page.getByRole('button', { name: 'Show more' }),
    clear: page.getByRole('button', { name: 'Clear', exact: true }),
    detail: page.getByRole('region', { name: 'Signal detail' }),
    cards: page.locator('.signals-full .signal-item'),
    flashed: page.locator('.signals-full .signal-item.signal-flash'),
  };
}

async function openSignals(workspace: Workspace) {
  await workspace.open('Signals');
  await expectText(workspace.title, 'Signals & Confluence');
  const signals = signalsPage(workspace.page);
  await signals.search.waitFor();
  return signals;
}

const latestRequests = async (suite: ReturnType<typeof useBrowserSuite>) =>
  (await suite.service.log()).requests.filter((r) => r.method === 'GET' && r.path.startsWith('/api/signals/latest'));

describe('the Signals page workflow', () => {
  const suite = useBrowserSuite();

  it('a trader narrows the list to a symbol and a direction, searches it, pages with "Show more", and finds the filters kept', async () => {
    const { page, workspace, token } = await suite.signIn();
    const held = await suite.service.api<FullSignal[]>('/signals/latest?limit=50', token);
    const signals = await openSignals(workspace);
    await expectText(signals.heading, `All Signals (${held.length})`);
    assert.equal(await signals.cards.count(), 15);
    await signals.showMore.click();
    await expectText(signals.heading, `All Signals (${held.length})`);
    assert.equal(await signals.cards.count(), 30);

    // The service lists an older signal of the symbol that the workspace never loaded.
    const symbol = held[0]!.symbol;
    const older = roundSignal(990001, {
      symbol,
      signal_type: 'LONG',
      reasoning: 'An archived setup from the week before',
      created_at: '2020-01-06T09:00:00Z',
    });
    const ofSymbol = held.filter((s) => s.symbol === symbol);
    await suite.service.script({
      method: 'GET',
      path: `/api/signals/latest?limit=50&symbol=${encodeURIComponent(symbol)}`,
      body: [...ofSymbol, older],
      sticky: true,
    });
    // The demo data decides how many there are: a narrowed list also shows 15 at first.
    const narrowed = (count: number, what: string) => `${Math.min(count, 15)} of ${count} · ${what}`;
    const ofSymbolAndOlder = ofSymbol.length + 1;
    await signals.choice('Symbol').selectOption(symbol);
    await expectText(signals.heading, narrowed(ofSymbolAndOlder, symbol));
    for (let shown = 15; shown < ofSymbolAndOlder; shown += 15) await signals.showMore.click();
    await expectText(signals.heading, `${ofSymbolAndOlder} of ${ofSymbolAndOlder} · ${symbol}`);
    await expectText(signals.cards.last().locator('.signal-reasoning'), older.reasoning as string);

    const longs = ofSymbol.filter((s) => s.signal_type === 'LONG').length + 1;
    await signals.choice('Direction').selectOption('LONG');
    await expectText(signals.heading, narrowed(longs, `${symbol}, LONG`));
    await signals.search.fill('archived WEEK');
    await expectText(signals.heading, `1 of 1 · ${symbol}, LONG, “archived WEEK”`);
    await page.screenshot({ path: artifact('browser-signals-filtered.png') });

    await page.reload();
    await openSignals(workspace);
    await expectText(signals.heading, narrowed(longs, `${symbol}, LONG`));
    assert.equal(await signals.search.inputValue(), '', 'the search is not kept');
    await signals.clear.click();
    await expectText(signals.heading, `All Signals (${held.length})`);
  });

  it('a trader opens a signal: reasoning in full, levels against the entry, Execute still on its own card, Escape, then "Show on chart"', async () => {
    const { page, workspace, latest } = await suite.signIn();
    const opened = roundSignal(920001);
    await suite.service.push(ACCOUNT.userId, { type: 'new_signal', data: opened });
    await workspace.expectSignalCount(latest.length + 1);
    const signals = await openSignals(workspace);

    await signals.cards.first().locator('.signal-reasoning').click();
    await expectText(signals.detail.getByRole('heading'), 'ETH/USDT');
    await expectText(signals.detail.locator('.signal-detail-reasoning'), opened.reasoning as string);
    const rows = await signals.detail
      .locator('tbody tr')
      .evaluateAll((trs) => trs.map((tr) => Array.from(tr.children, (cell) => cell.textContent)));
    assert.deepEqual(rows, [
      ['Entry', '2000.00', '—', '—'],
      ['SL', '1960.00', '-2.00%', '—'],
      ['TP1', '2060.00', '+3.00%', '1:1.50'],
      ['TP2', '2100.00', '+5.00%', '1:2.50'],
      ['TP3', '2160.00', '+8.00%', '1:4.00'],
    ]);
    await expectText(signals.detail.locator('dd'), '88%');
    await expectText(signals.detail.locator('.signal-detail-ago'), 'just now');
    await page.screenshot({ path: artifact('browser-signal-detail.png') });
    assert.deepEqual(await axeViolations(page), [], 'axe with the detail and the filters on the page');

    const second = workspace.card(1);
    await second.executeButton.click();
    await expectText(second.executedBadge, 'Executed');
    const executed = (await suite.service.log()).requests.filter(
      (r) => r.method === 'POST' && r.path.endsWith('/execute'),
    );
    assert.deepEqual(
      executed.map((r) => r.path),
      [`/api/signals/${latest[0]!.id}/execute`],
    );
    await expectText(signals.detail.getByRole('heading'), 'ETH/USDT');

    await page.keyboard.press('Escape');
    await signals.detail.waitFor({ state: 'detached' });
    await signals.cards.first().click({ position: { x: 30, y: 40 } });
    await signals.detail.getByRole('button', { name: 'Show on chart' }).click();
    await expectText(workspace.title, 'Dashboard');
    assert.equal(await workspace.chartSymbol.inputValue(), 'ETHUSDT');
    const chart = await workspace.chartFrame();
    await chart.waitForFunction(() => (window.__tvWidgets ?? []).some((options) => options.symbol === 'ETHUSDT'));
  });

  it('keys: Ctrl+2 and "/" reach the search, F5 and Ctrl+R reload the data but not the document, a focused card holds the list still', async () => {
    const { page, workspace, latest } = await suite.signIn();
    await page.evaluate(() => Object.assign(window, { sameDocument: true }));

    await page.keyboard.press('Control+2');
    await expectText(workspace.title, 'Signals & Confluence');
    const signals = signalsPage(page);
    await page.keyboard.press('Control+1');
    await expectText(workspace.title, 'Dashboard');
    await page.keyboard.press('/');
    await expectText(workspace.title, 'Signals & Confluence');
    await page.waitForFunction(() => document.activeElement?.getAttribute('aria-label') === 'Search signals');
    await page.keyboard.type('/');
    assert.equal(await signals.search.inputValue(), '/', 'typed in the search, "/" is a character');

    const before = (await latestRequests(suite)).length;
    await page.keyboard.press('F5');
    await page.keyboard.press('Control+r');
    await waitFor(async () => (await latestRequests(suite)).length === before + 2, 'a reload of the data for each key');
    await workspace.expectRefreshIdle();
    assert.equal(await page.evaluate(() => 'sameDocument' in window), true, 'the document was not reloaded');

    await signals.search.fill('');
    // Tab from the search onto the first card: while it has the focus, a pushed signal waits.
    await signals.cards.first().focus();
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Tab');
    const firstSymbol = await workspace.card(0).symbol.textContent();
    await suite.service.push(ACCOUNT.userId, {
      type: 'new_signal',
      data: roundSignal(930001, { symbol: 'HOLD/USDT' }),
    });
    await workspace.expectSignalCount(latest.length + 1);
    await expectText(workspace.card(0).symbol, firstSymbol!);
    await page.keyboard.press('Shift+Tab');
    await expectText(workspace.card(0).symbol, 'HOLD/USDT');

    // Focus that a click leaves on a card holds nothing once the pointer has gone.
    await workspace.card(1).executeButton.click();
    await expectText(workspace.card(1).executedBadge, 'Executed');
    await page.mouse.move(5, 5);
    await suite.service.push(ACCOUNT.userId, {
      type: 'new_signal',
      data: roundSignal(930002, { symbol: 'CLICK/USDT' }),
    });
    await expectText(workspace.card(0).symbol, 'CLICK/USDT');
  });

  it("a click on a signal's notification opens the Signals page with that signal opened and pointed out", async () => {
    const { page, workspace, latest } = await suite.signIn();
    const notified = roundSignal(940001, { symbol: 'SOL/USDT', reasoning: 'Notified setup' });
    await suite.service.push(ACCOUNT.userId, { type: 'new_signal', data: notified });
    await workspace.expectSignalCount(latest.length + 1);
    await page.waitForFunction(() => (window.__raisedNotifications ?? []).length > 0);
    assert.equal((await raisedNotifications(page))[0]!.title, 'LONG — SOL/USDT');
    await expectText(workspace.title, 'Dashboard');

    await clickNotification(page, 0);

    await expectText(workspace.title, 'Signals & Confluence');
    const signals = signalsPage(page);
    await expectText(signals.detail.getByRole('heading'), 'SOL/USDT');
    await expectText(signals.flashed.locator('.signal-reasoning'), 'Notified setup');
    // Pointed out for a moment only.
    await signals.flashed.waitFor({ state: 'detached' });
    assert.equal(await signals.cards.locator('.signal-reasoning', { hasText: 'Notified setup' }).count(), 1);
  });

  itKeepsSecretsOffTheConsole(suite);
});
