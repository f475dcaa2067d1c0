// The settings page and its price alerts: what each edit sends to the service, and what the page shows after.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { axeViolations, itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { expectText } from '../support/pages.ts';
import { artifact } from '../support/paths.ts';
import { ACCOUNT } from '../support/test-service.ts';
import { AlertsPanel, pageRequests, routes, SettingsPage } from '../support/trading-pages.ts';

/** Made-up exchange credentials: sent to the service, never to be seen on the console. */
const EXCHANGE_KEY = 'e2e-binance-key-7Qm2Lx9';
const EXCHANGE_SECRET = 'e2e-binance-secret-Vr4Nw8Tz';

const SAVED_FOR_MS = 2000;
const REFRESH_DELAY_MS = 1000;
/** Resource timings are coarsened by the browser. */
const TIMER_SLACK_MS = 5;

/** The profile as the service would keep it, with a stored risk that whole per cent would round. */
const STORED_PROFILE = {
  id: ACCOUNT.userId,
  username: ACCOUNT.username,
  email: ACCOUNT.email,
  telegram_chat_id: '555000111',
  discord_webhook: null,
  notification_channels: ['telegram'],
  auto_trade_enabled: false,
  risk_per_trade: 0.015,
};

interface Watchlist {
  id: number;
  name: string;
  symbols: string[];
}

const saves: { when: string; profile?: object; edit: (settings: SettingsPage) => Promise<void>; body: object }[] = [
  {
    when: 'after emptying the Telegram field, with a stored risk of 1.5 %',
    profile: STORED_PROFILE,
    edit: async (settings) => {
      await settings.autoTradeSwitch.click();
      assert.equal(
        await settings.field('Risk per Trade (%)').inputValue(),
        '1.5',
        'the stored fraction shows exactly, in per cent',
      );
      await settings.autoTradeSwitch.click();
      await settings.field('Telegram Chat ID').fill('');
    },
    // The risk goes back as it was stored; an emptied field and a null one are left out.
    body: { risk_per_trade: 0.015, notification_channels: ['telegram'], auto_trade_enabled: false },
  },
  {
    when: 'with Telegram added, auto-trading on at 1.5 % and exchange credentials typed',
    edit: async (settings) => {
      await settings.channel('Telegram').click();
      await settings.field('Telegram Chat ID').fill('123456789');
      await settings.autoTradeSwitch.click();
      await settings.field('Risk per Trade (%)').fill('1.5');
      await settings.field('Binance API Key').fill(EXCHANGE_KEY);
      await settings.field('Binance API Secret').fill(EXCHANGE_SECRET);
    },
    body: {
      risk_per_trade: 0.015,
      notification_channels: ['email', 'telegram'],
      telegram_chat_id: '123456789',
      auto_trade_enabled: true,
      binance_api_key: EXCHANGE_KEY,
      binance_api_secret: EXCHANGE_SECRET,
    },
  },
];

describe('the settings page', () => {
  const suite = useBrowserSuite();
  suite.secrets.add(EXCHANGE_KEY).add(EXCHANGE_SECRET);

  for (const { when, profile, edit, body } of saves) {
    it(`saving ${when} sends the profile in order, risk as a fraction, empty fields left out`, async () => {
      const { page, workspace, token } = await suite.signIn();
      if (profile) await suite.service.script({ method: 'GET', path: '/api/users/me', body: profile });
      const settings = new SettingsPage(page);
      await workspace.open('Settings');
      await expectText(settings.saveButton, 'Save Settings');

      await edit(settings);
      await settings.saveButton.click();

      await expectText(settings.saveButton, '✓ Saved!');
      const sent = await pageRequests(suite, '/api/users/me');
      assert.deepEqual(routes(sent), ['GET /api/users/me', 'PUT /api/users/me']);
      // Compared as text: the order of the members is part of what is checked.
      assert.equal(sent[1]!.body, JSON.stringify(body));
      assert.equal(sent[1]!.headers['content-type'], 'application/json');
      assert.equal(sent[1]!.headers.authorization, `Bearer ${token}`);
      await expectText(settings.saveButton, 'Save Settings', SAVED_FOR_MS + 2000);
    });
  }

  it('a failed save says why, is logged without the exchange credentials and keeps what was typed', async () => {
    const { page, workspace } = await suite.signIn();
    const settings = new SettingsPage(page);
    await workspace.open('Settings');
    await settings.autoTradeSwitch.click();
    await settings.field('Binance API Key').fill(EXCHANGE_KEY);
    await settings.field('Binance API Secret').fill(EXCHANGE_SECRET);
    await suite.service.script({
      method: 'PUT',
      path: '/api/users/me',
      status: 500,
      body: { detail: 'Vault unavailable' },
    });
    const reported = page.waitForEvent('console', (message) => message.text().startsWith('Settings save failed:'));

    await settings.saveButton.click();

    await reported;
    await expectText(settings.saveButton, 'Save Settings');
    assert.equal(await settings.saveButton.isEnabled(), true);
    assert.equal(await settings.field('Binance API Key').inputValue(), EXCHANGE_KEY);
    assert.equal(await settings.field('Binance API Secret').inputValue(), EXCHANGE_SECRET);
    await expectText(page.locator('.settings-page > .action-failure'), 'Vault unavailable');
    const sent = await pageRequests(suite, '/api/users/me');
    assert.ok(
      sent.some((r) => r.method === 'PUT' && r.body.includes(EXCHANGE_SECRET)),
      'the credentials were sent',
    );
    await suite.console.settle();
    assert.equal(
      suite.console.includes(EXCHANGE_KEY) || suite.console.includes(EXCHANGE_SECRET),
      false,
      'a credential is on the console',
    );
  });

  it('after failed loads nothing can be saved over the account until a retry loads it; a refused risk says why', async () => {
    const { page, workspace } = await suite.signIn();
    const settings = new SettingsPage(page);
    await suite.service.script({
      method: 'GET',
      path: '/api/users/me',
      status: 503,
      body: { detail: 'Profile store unavailable' },
    });
    await suite.service.script({ method: 'GET', path: '/api/users/watchlists', status: 500, text: 'Internal error' });

    await workspace.open('Settings');

    await expectText(settings.failure.first(), 'Your settings could not be loaded: Profile store unavailableRetry');
    await expectText(settings.failure.last(), 'Your watchlist could not be loaded.Retry');
    assert.equal(await settings.saveButton.isDisabled(), true, 'Save waits for the profile');
    assert.equal(await settings.autoTradeSwitch.count(), 0, 'no starting values stand in for the settings');
    assert.equal(await settings.newSymbol.count(), 0, 'no watchlist editor over an unknown list');
    await page.screenshot({ path: artifact('browser-settings-failed.png') });
    assert.deepEqual(await axeViolations(page), [], 'axe on the stated failures');

    await settings.retry(settings.failure.first()).click();
    await expectText(settings.user, `${ACCOUNT.username}${ACCOUNT.email}`);
    assert.equal(await settings.saveButton.isEnabled(), true);
    await expectText(settings.failure, 'Your watchlist could not be loaded.Retry');
    await settings.retry(settings.failure).click();
    await settings.symbolTags.first().waitFor();
    assert.equal(await settings.failure.count(), 0);

    await settings.autoTradeSwitch.click();
    await settings.field('Risk per Trade (%)').fill('0');
    await settings.saveButton.click();
    await expectText(settings.saveFailure, 'risk_per_trade must be a fraction above 0 and at most 1');
    await settings.field('Risk per Trade (%)').fill('0.4');
    await settings.saveButton.click();
    await expectText(settings.saveButton, '✓ Saved!');
    assert.equal(await settings.saveFailure.textContent(), '');

    const sent = await pageRequests(suite, '/api/users/');
    // The first two go out together, in either order.
    assert.deepEqual(
      [...routes(sent.slice(0, 2)).sort(), ...routes(sent.slice(2))],
      [
        'GET /api/users/me',
        'GET /api/users/watchlists',
        'GET /api/users/me',
        'GET /api/users/watchlists',
        'PUT /api/users/me',
        'PUT /api/users/me',
      ],
    );
    assert.equal(JSON.parse(sent[5]!.body).risk_per_trade, 0.004);
  });

  it('generating signals now shows the service message and reloads the shared data a second after the answer', async () => {
    const { page, workspace, token } = await suite.signIn();
    const settings = new SettingsPage(page);
    await workspace.open('Settings');
    const message = 'Analysis complete — 3 new signals (BTC/USDT, ETH/USDT, XAU/USD)';
    await suite.service.script({
      method: 'POST',
      path: '/api/signals/trigger/now',
      body: { message, signals_generated: 3 },
      delayMs: 500,
    });
    // A smaller list after the run makes the reload visible in the counts.
    const reloaded = (await suite.service.api<unknown[]>('/signals/latest?limit=50', token)).slice(0, 2);
    await suite.service.script({ method: 'GET', path: '/api/signals/latest', body: reloaded });
    const answered = page.waitForResponse(
      (r) => r.url().endsWith('/api/signals/trigger/now') && r.request().method() === 'POST',
    );

    await settings.triggerButton.click();

    await expectText(settings.triggerButton, ' Analyzing markets...');
    assert.equal(await settings.triggerButton.isDisabled(), true);
    await expectText(settings.triggerMessage, `✓ ${message}`);
    assert.equal(await settings.triggerMessage.getAttribute('class'), 'trigger-msg ok');
    await expectText(settings.triggerButton, '⚡ Generate Signals Now');
    await workspace.expectSignalCount(2);

    await (await answered).finished();
    const trigger = (await pageRequests(suite, '/api/')).findIndex((r) => r.path === '/api/signals/trigger/now');
    const shared = (await pageRequests(suite, '/api/')).slice(trigger + 1);
    assert.deepEqual(routes(shared).sort(), [
      'GET /api/analytics/performance',
      'GET /api/analytics/rankings?limit=10',
      'GET /api/signals/latest?limit=50',
    ]);
    // Both ends are read from the page's own resource timings: one clock, so a loaded machine
    // cannot skew them against each other.
    const timings = await page.evaluate(() =>
      performance.getEntriesByType('resource').map((entry) => ({
        url: entry.name,
        start: entry.startTime,
        end: (entry as PerformanceResourceTiming).responseEnd,
      })),
    );
    const answer = timings.filter((entry) => entry.url.endsWith('/api/signals/trigger/now')).pop();
    assert.ok(answer, 'the trigger request is in the page timings');
    const reloads = timings.filter((entry) => entry.start > answer.start && entry.url.includes('/api/'));
    assert.equal(reloads.length, 3, 'the three shared requests follow the trigger');
    for (const reload of reloads) {
      const after = reload.start - answer.end;
      assert.ok(
        after >= REFRESH_DELAY_MS - TIMER_SLACK_MS && after < REFRESH_DELAY_MS + 2000,
        `${reload.url} sent ${Math.round(after)} ms after the answer`,
      );
    }
  });

  it('a failed run shows the service detail in red and frees the button', async () => {
    const { page, workspace } = await suite.signIn();
    const settings = new SettingsPage(page);
    await workspace.open('Settings');
    await suite.service.script({
      method: 'POST',
      path: '/api/signals/trigger/now',
      status: 429,
      body: { detail: 'Analyse déjà en cours — réessaie dans 2 min' },
    });

    await settings.triggerButton.click();

    await expectText(settings.triggerMessage, '✗ Analyse déjà en cours — réessaie dans 2 min');
    assert.equal(await settings.triggerMessage.getAttribute('class'), 'trigger-msg err');
    await expectText(settings.triggerButton, '⚡ Generate Signals Now');
    assert.equal(await settings.triggerButton.isEnabled(), true);
  });

  it('a trader adds a typed symbol, removes one and quick-adds another; a symbol already listed sends nothing', async () => {
    const { page, workspace, token } = await suite.signIn();
    const [main] = await suite.service.api<Watchlist[]>('/users/watchlists', token);
    assert.ok(
      main && !main.symbols.includes('BNB/USDT') && main.symbols.includes('ETH/USDT'),
      'the demo watchlist as expected',
    );
    const settings = new SettingsPage(page);
    await workspace.open('Settings');
    await settings.symbolTags.first().waitFor();
    assert.deepEqual(await settings.watchlist(), main.symbols);
    assert.equal(await settings.quickAdd('ETH/USDT').count(), 0, 'no quick-add for a listed symbol');

    await settings.newSymbol.fill('  bnb/usdt ');
    assert.equal(await settings.newSymbol.inputValue(), '  BNB/USDT ');
    await settings.newSymbol.press('Enter');
    const added = [...main.symbols, 'BNB/USDT'];
    await expectText(settings.symbolTags.last(), 'BNB/USDT✕');
    assert.equal(await settings.newSymbol.inputValue(), '');
    assert.equal(await settings.quickAdd('BNB/USDT').count(), 0);

    await settings.newSymbol.fill('sol/usdt');
    await settings.addSymbolButton.click();

    await settings.removeSymbol('ETH/USDT').click();
    const removed = added.filter((s) => s !== 'ETH/USDT');
    await settings.quickAdd('ETH/USDT').waitFor();
    assert.deepEqual(await settings.watchlist(), removed);
    assert.equal(await settings.newSymbol.inputValue(), 'SOL/USDT', 'the refused symbol stays in the field');

    await settings.quickAdd('XRP/USDT').click();
    const quickAdded = [...removed, 'XRP/USDT'];
    await settings.quickAdd('XRP/USDT').waitFor({ state: 'detached' });
    assert.deepEqual(await settings.watchlist(), quickAdded);

    const puts = await pageRequests(suite, '/api/users/watchlists/');
    assert.deepEqual(
      routes(puts),
      Array(3).fill(`PUT /api/users/watchlists/${main.id}`),
      'three edits, none for the duplicate',
    );
    assert.deepEqual(
      puts.map((r) => r.body),
      [added, removed, quickAdded].map((symbols) => JSON.stringify({ name: main.name, symbols })),
    );
  });

  it('two quick-adds while the first is on its way both reach the service, in order', async () => {
    const { page, workspace, token } = await suite.signIn();
    const [main] = await suite.service.api<Watchlist[]>('/users/watchlists', token);
    assert.ok(main && !main.symbols.includes('XRP/USDT') && !main.symbols.includes('BNB/USDT'));
    const settings = new SettingsPage(page);
    await workspace.open('Settings');
    await settings.symbolTags.first().waitFor();
    const first = [...main.symbols, 'XRP/USDT'];
    // The first answer comes late, as the service would give it; the second edit goes to the service itself.
    await suite.service.script({
      method: 'PUT',
      path: `/api/users/watchlists/${main.id}`,
      body: { ...main, symbols: first },
      delayMs: 800,
    });

    await settings.quickAdd('XRP/USDT').click();
    await settings.quickAdd('BNB/USDT').click();

    const both = [...first, 'BNB/USDT'];
    await settings.quickAdd('BNB/USDT').waitFor({ state: 'detached' });
    assert.deepEqual(await settings.watchlist(), both);
    const puts = await pageRequests(suite, '/api/users/watchlists/');
    assert.deepEqual(
      puts.map((r) => r.body),
      [first, both].map((symbols) => JSON.stringify({ name: main.name, symbols })),
    );
    const [held] = await suite.service.api<Watchlist[]>('/users/watchlists', token);
    assert.deepEqual(held!.symbols, both, 'the service holds both');
  });

  it('a trader creates an alert, pauses, resumes and deletes it, and the list reloads after each', async () => {
    const { page, workspace } = await suite.signIn();
    const alerts = new AlertsPanel(page);
    await workspace.open('Settings');
    await alerts.rows.first().waitFor();
    await page.screenshot({ path: artifact('browser-settings.png') });
    await alerts.root.scrollIntoViewIfNeeded();
    await page.screenshot({ path: artifact('browser-settings-alerts.png') });
    const shown = await alerts.rows.count();
    const triggered = alerts.row('XAU/USD', '$2,350.5');
    assert.deepEqual(await triggered.state(), ['triggered']);
    assert.match((await triggered.status.textContent()) ?? '', /^✓ Triggered \d/);
    assert.equal(await triggered.toggleButton.count(), 0, 'a fired alert cannot be paused');

    await alerts.addButton.click();
    await alerts.create({ symbol: 'SOL/USDT', condition: 'Below', target: '142.5', note: 'Support hebdo' });

    const created = alerts.row('SOL/USDT', '$142.5');
    await expectText(created.status, 'Active');
    assert.equal(await alerts.rows.count(), shown + 1);
    assert.equal(await created.root.locator('.alert-note').textContent(), 'Support hebdo');
    assert.deepEqual(
      [await alerts.target.inputValue(), await alerts.note.inputValue()],
      ['', ''],
      'the fields are emptied',
    );
    assert.deepEqual(
      [await alerts.symbol.inputValue(), await alerts.condition.inputValue()],
      ['SOL/USDT', 'BELOW'],
      'the choices stay',
    );

    await created.toggleButton.click();
    await expectText(created.status, 'Paused');
    assert.deepEqual(await created.state(), ['inactive']);
    await expectText(created.toggleButton, 'Resume');

    await created.toggleButton.click();
    await expectText(created.status, 'Active');
    assert.deepEqual(await created.state(), []);
    await expectText(created.toggleButton, 'Pause');

    await created.deleteButton.click();
    await created.root.waitFor({ state: 'detached' });
    assert.equal(await alerts.rows.count(), shown);

    const sent = await pageRequests(suite, '/api/alerts');
    const create = sent.find((r) => r.method === 'POST');
    const id = /^\/api\/alerts\/(\d+)\//.exec(sent.find((r) => r.method === 'PATCH')?.path ?? '')?.[1];
    assert.ok(id, 'a toggle was sent');
    const reload = 'GET /api/alerts/';
    assert.deepEqual(
      routes(sent),
      [
        reload,
        'POST /api/alerts/',
        reload,
        `PATCH /api/alerts/${id}/toggle`,
        reload,
        `PATCH /api/alerts/${id}/toggle`,
        reload,
        `DELETE /api/alerts/${id}`,
        reload,
      ],
      'one create for the empty target and the filled one together, each change followed by a reload',
    );
    assert.equal(create!.body, '{"symbol":"SOL/USDT","condition":"BELOW","target_price":142.5,"note":"Support hebdo"}');
  });

  itKeepsSecretsOffTheConsole(suite);
});
