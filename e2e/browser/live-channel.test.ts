// The first load and the live channel: what reaches the service, and what pushed signals and drops do on screen.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { itKeepsSecretsOffTheConsole, storedIdentity, useBrowserSuite } from '../support/browser-suite.ts';
import { raisedNotifications } from '../support/notifications.ts';
import { expectText } from '../support/pages.ts';
import { ACCOUNT } from '../support/test-service.ts';
import { waitFor } from '../support/webdriver.ts';

/** The first reconnection waits 1500 to 2000 ms (random); allow for the drop's own travel time. */
const FIRST_RETRY_MS = 1500;
const RECONNECT_WAIT_MS = 8000;

function pushedSignal(id: number, overrides: Record<string, unknown> = {}) {
  return {
    type: 'new_signal',
    data: {
      id,
      symbol: 'BTC/USDT',
      timeframe: '1h',
      signal_type: 'LONG',
      confidence: 0.82,
      entry_price: 65000.5,
      stop_loss: 64000,
      take_profit_1: 66500,
      take_profit_2: 67500,
      take_profit_3: 69000,
      reasoning: 'Cassure de résistance confirmée',
      created_at: new Date().toISOString(),
      is_executed: false,
      ...overrides,
    },
  };
}

describe('the first load and the live channel', () => {
  const suite = useBrowserSuite();

  it('after sign-in the channel opens for the stored user and the three requests go out together with the token', async () => {
    // Held back so that all three can be seen in flight, and the busy button with them.
    await suite.service.script({
      method: 'GET',
      path: '/api/analytics/performance',
      body: { total_signals: 0 },
      delayMs: 1500,
    });
    const { page, login, workspace } = await suite.openApp();

    await login.signIn(ACCOUNT.email, ACCOUNT.password);

    await expectText(workspace.refreshButton, '...');
    assert.equal(await workspace.refreshButton.isDisabled(), true);
    const gets = await waitFor(
      async () => {
        const loaded = (await suite.service.log()).requests.filter(
          (r) => r.method === 'GET' && r.path.startsWith('/api/'),
        );
        return loaded.length >= 3 ? loaded : undefined;
      },
      'the three first requests',
      3000,
    );
    assert.equal(await workspace.refreshButton.isDisabled(), true, 'all three were sent while the slow one runs');

    const { access_token: token, user_id: userId } = await storedIdentity(page);
    assert.equal(userId, '42');
    assert.deepEqual(gets.map((r) => r.path).sort(), [
      '/api/analytics/performance',
      '/api/analytics/rankings?limit=10',
      '/api/signals/latest?limit=50',
    ]);
    for (const request of gets) assert.equal(request.headers.authorization, `Bearer ${token}`, request.path);

    await workspace.expectLive();
    const { connections } = await suite.service.log();
    assert.deepEqual(
      connections.map(({ path, accepted }) => ({ path, accepted })),
      [{ path: '/ws/42', accepted: true }],
      'one channel, for user 42, with nothing else in its address',
    );
    await workspace.expectRefreshIdle();
  });

  it('a pushed signal goes to the head of the list and raises a notification; one already listed is ignored', async () => {
    const { page, workspace, latest } = await suite.signIn();

    assert.equal(await suite.service.push(ACCOUNT.userId, pushedSignal(900001)), 1);
    await workspace.expectSignalCount(latest.length + 1);
    await expectText(workspace.card(0).symbol, 'BTC/USDT');
    await expectText(workspace.card(0).entry, '65000.50');

    // Same id, other symbol: must not show. The next one proves the duplicate has been handled.
    await suite.service.push(ACCOUNT.userId, pushedSignal(900001, { symbol: 'DUP/USDT' }));
    await suite.service.push(ACCOUNT.userId, pushedSignal(900002, { symbol: 'XAU/USD', signal_type: 'SHORT' }));
    await workspace.expectSignalCount(latest.length + 2);
    await expectText(workspace.card(0).symbol, 'XAU/USD');
    await expectText(workspace.card(1).symbol, 'BTC/USDT');
    assert.equal(await workspace.cards.filter({ hasText: 'DUP/USDT' }).count(), 0);

    const notifications = await raisedNotifications(page);
    assert.deepEqual(notifications[0], {
      title: 'LONG — BTC/USDT',
      body: 'Entry: 65000.5 | SL: 64000 | TP1: 66500 | Confidence: 82% | 1h',
      icon: '/icon.png',
    });
    assert.ok(notifications.some((n) => n.title === 'SHORT — XAU/USD'));
  });

  it('while the service turns the channel away the workspace shows offline, still loads, and goes live on the retry 2 s later', async () => {
    // Refused until the first attempt has been seen, however long signing in takes.
    await suite.service.drop(ACCOUNT.userId, { refuseMs: 60_000 });
    const { login, workspace } = await suite.openApp();

    await login.signIn(ACCOUNT.email, ACCOUNT.password);

    await workspace.cards.first().waitFor();
    await workspace.expectOffline();
    await waitFor(
      async () => ((await suite.service.log()).connections.length > 0 ? true : undefined),
      'the refused attempt',
    );
    await suite.service.drop(ACCOUNT.userId, { refuseMs: 0 });
    await workspace.expectLive(RECONNECT_WAIT_MS);

    // On a loaded machine the retry may come before the refusal is lifted, and be refused too.
    const connections = (await suite.service.log()).connections;
    assert.deepEqual(
      connections.map((c) => [c.path, c.accepted]),
      [...Array<[string, boolean]>(connections.length - 1).fill(['/ws/42', false]), ['/ws/42', true]],
    );
    assert.ok(connections.length >= 2);
    const waited = Date.parse(connections[1]!.time) - Date.parse(connections[0]!.time);
    assert.ok(waited >= FIRST_RETRY_MS - 100, `retried after ${waited} ms`);
  });

  it('when the service drops the channel the workspace shows offline, then live again after 2 s', async () => {
    const { workspace } = await suite.signIn();
    const dropped = Date.now();

    await suite.service.drop(ACCOUNT.userId);

    await workspace.expectOffline();
    await workspace.expectLive(RECONNECT_WAIT_MS);
    const connections = (await suite.service.log()).connections;
    assert.deepEqual(
      connections.map((c) => [c.path, c.accepted]),
      [
        ['/ws/42', true],
        ['/ws/42', true],
      ],
    );
    const waited = Date.parse(connections[1]!.time) - dropped;
    assert.ok(waited >= FIRST_RETRY_MS - 100, `reconnected after ${waited} ms`);
  });

  it('signals the service made while the channel was down show once it is back, without a refresh', async () => {
    const { token, workspace, latest } = await suite.signIn();
    await suite.service.drop(ACCOUNT.userId, { refuseMs: 60_000 });
    await workspace.expectOffline();
    const missed = pushedSignal(900010, { symbol: 'MISSED/USDT' }).data;
    const answer = await suite.service.api<unknown[]>('/signals/latest?limit=50', token);
    await suite.service.script({
      method: 'GET',
      path: '/api/signals/latest?limit=50',
      body: [missed, ...answer],
      sticky: true,
    });

    await suite.service.drop(ACCOUNT.userId, { refuseMs: 0 });

    // The retry after the refused ones may be up to 4 s away.
    await workspace.expectLive(2 * RECONNECT_WAIT_MS);
    await expectText(workspace.card(0).symbol, 'MISSED/USDT');
    await workspace.expectSignalCount(latest.length + 1);
  });

  it('a channel turned away from the start catches up when it opens at last: a signal made meanwhile shows', async () => {
    await suite.service.drop(ACCOUNT.userId, { refuseMs: 60_000 });
    const { page, login, workspace } = await suite.openApp();
    await login.signIn(ACCOUNT.email, ACCOUNT.password);
    await workspace.cards.first().waitFor();
    await workspace.expectOffline();
    const token = (await storedIdentity(page)).access_token!;
    const answer = await suite.service.api<unknown[]>('/signals/latest?limit=50', token);
    await workspace.expectSignalCount(answer.length);
    const missed = pushedSignal(900030, { symbol: 'MISSED/USDT' }).data;
    await suite.service.script({
      method: 'GET',
      path: '/api/signals/latest?limit=50',
      body: [missed, ...answer],
      sticky: true,
    });

    await suite.service.drop(ACCOUNT.userId, { refuseMs: 0 });

    // The next attempt after the refused ones may be up to 8 s away.
    await workspace.expectLive(2 * RECONNECT_WAIT_MS);
    await expectText(workspace.card(0).symbol, 'MISSED/USDT');
    await workspace.expectSignalCount(answer.length + 1);
  });

  it('"↺ Refresh" tries the channel at once instead of waiting for the next attempt', async () => {
    const { workspace } = await suite.signIn();
    await suite.service.drop(ACCOUNT.userId, { refuseMs: 600_000 });
    // After three refused attempts the next one is at least 6 s away.
    const refused = await waitFor(
      async () => {
        const attempts = (await suite.service.log()).connections.filter((c) => !c.accepted);
        return attempts.length >= 3 ? attempts : undefined;
      },
      'three refused attempts',
      15_000,
    );
    await suite.service.drop(ACCOUNT.userId, { refuseMs: 0 });

    await workspace.refreshButton.click();

    await workspace.expectLive(RECONNECT_WAIT_MS);
    const accepted = (await suite.service.log()).connections.filter((c) => c.accepted).at(-1)!;
    const waited = Date.parse(accepted.time) - Date.parse(refused.at(-1)!.time);
    assert.ok(
      waited < 6000,
      `the channel came back ${waited} ms after the last refusal, as scheduled, not at the refresh`,
    );
  });

  it('a signal pushed just before a click on card 2 neither moves that card nor takes its click', async () => {
    const { page, workspace, latest } = await suite.signIn();
    const aimedAt = workspace.card(1);
    const aimedSymbol = await aimedAt.symbol.textContent();
    await aimedAt.executeButton.hover();

    await suite.service.push(ACCOUNT.userId, pushedSignal(900020, { symbol: 'LATE/USDT' }));
    await workspace.expectSignalCount(latest.length + 1);
    await page.mouse.down();
    await page.mouse.up();

    await expectText(aimedAt.executedBadge, 'Executed');
    await expectText(aimedAt.symbol, aimedSymbol!);
    const executed = (await suite.service.log()).requests.filter(
      (r) => r.method === 'POST' && r.path.endsWith('/execute'),
    );
    assert.deepEqual(
      executed.map((r) => r.path),
      [`/api/signals/${latest[1]!.id}/execute`],
    );

    // Once the pointer leaves, the new signal takes the head of the list.
    await page.mouse.move(5, 5);
    await expectText(workspace.card(0).symbol, 'LATE/USDT');
  });

  itKeepsSecretsOffTheConsole(suite);
});
