// The trader's own notification rules: set in Settings, kept on this computer, and applied to
// every pushed signal from the next one on.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { raisedNotifications } from '../support/notifications.ts';
import { expectText } from '../support/pages.ts';
import { ACCOUNT } from '../support/test-service.ts';
import { pageRequests, routes } from '../support/trading-pages.ts';

let nextId = 910000;
function pushed(symbol: string, signalType: string, confidence: number) {
  return {
    type: 'new_signal',
    data: {
      id: ++nextId,
      symbol,
      timeframe: '4h',
      signal_type: signalType,
      confidence,
      entry_price: 3200,
      stop_loss: 3100,
      take_profit_1: 3350,
      take_profit_2: 3500,
      take_profit_3: 3700,
      reasoning: 'Pushed under the rules',
      created_at: new Date().toISOString(),
      is_executed: false,
    },
  };
}

describe('desktop notification rules', () => {
  const suite = useBrowserSuite();

  it('notify only what the trader asked for, mute on demand, and stay on this computer after a reload', async () => {
    const { page, workspace, latest } = await suite.signIn();
    let received = latest.length;
    /** Pushes a signal and waits until the page has taken it in (and decided about its notification). */
    const push = async (message: ReturnType<typeof pushed>) => {
      await suite.service.push(ACCOUNT.userId, message);
      await workspace.expectSignalCount(++received);
    };
    const titles = async () => (await raisedNotifications(page)).map((n) => n.title);

    await workspace.open('Settings');
    const rules = page.locator('.settings-local');
    await expectText(rules.locator('h3'), 'Desktop notifications');
    await rules.getByLabel('Minimum confidence (%)').fill('90');
    await rules.getByRole('button', { name: 'Chosen symbols' }).click();
    await rules.getByLabel('Chosen symbols').fill('eth/usdt, sol/usdt');
    await rules.getByRole('button', { name: 'SHORT' }).click();

    await push(pushed('BTC/USDT', 'LONG', 0.95)); // not a chosen symbol
    await push(pushed('ETH/USDT', 'LONG', 0.85)); // below 90 %
    await push(pushed('ETH/USDT', 'SHORT', 0.95)); // a direction left out
    await push(pushed('ETH/USDT', 'LONG', 0.9));
    assert.deepEqual(await titles(), ['LONG — ETH/USDT']);
    assert.equal(
      (await raisedNotifications(page))[0]!.body,
      'Entry: 3200 | SL: 3100 | TP1: 3350 | Confidence: 90% | 4h',
    );

    const muteLabel = rules.locator('.settings-label').last();
    await rules.getByRole('button', { name: 'Mute for 1 hour' }).click();
    assert.match((await muteLabel.textContent()) ?? '', /^Muted until \d\d:\d\d$/);
    await push(pushed('SOL/USDT', 'LONG', 0.99));
    assert.deepEqual(await titles(), ['LONG — ETH/USDT'], 'nothing while muted');

    // The reload lists what the service holds; pushed signals are not among them.
    await page.reload();
    received = latest.length;
    await workspace.expectSignalCount(received);
    await workspace.expectLive();
    await workspace.open('Settings');
    assert.equal(await rules.getByLabel('Minimum confidence (%)').inputValue(), '90');
    assert.equal(await rules.getByLabel('Chosen symbols').inputValue(), 'ETH/USDT, SOL/USDT');
    assert.match((await muteLabel.textContent()) ?? '', /^Muted until \d\d:\d\d$/);
    await rules.getByRole('button', { name: 'Unmute' }).click();
    await push(pushed('SOL/USDT', 'NEUTRAL', 0.91));
    assert.deepEqual((await titles()).slice(-1), ['NEUTRAL — SOL/USDT']);

    assert.deepEqual(routes(await pageRequests(suite, '/api/users/me')), ['GET /api/users/me', 'GET /api/users/me']);
  });

  itKeepsSecretsOffTheConsole(suite);
});
