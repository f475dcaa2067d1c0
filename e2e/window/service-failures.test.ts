// The real window while the service fails under it: the service down and back, a channel
// handshake that hangs, a channel that stays open but goes silent while signals are still made,
// and a restart that forgets every sign-in. One window for all, in this order: each case starts
// and ends with the channel live, but the last, which ends on the sign-in screen.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { Session, WebDriverServer, waitFor } from '../support/webdriver.ts';
import { ACCOUNT, TestService } from '../support/test-service.ts';
import { APP_ORIGIN, automationApp, freshAppEnv } from '../support/paths.ts';
import { openPage, signInThroughForm } from '../support/app-window.ts';

const PORT = Number(process.env.TEST_PORT ?? 18765);
const USER = ACCOUNT.userId;
const BANNER = /^The signal service can't be reached \(since \d\d:\d\d\) — still trying\.$/;
const UNREACHABLE = "Couldn't load — the service could not be reached.";
const EXPIRED = 'Your session has expired — please sign in again.';
/** Reconnection attempts back off to 30 s apart; a slower one than that is a fault. */
const RECONNECT_MS = 40_000;
/** Two minutes of silence before the check, and then some. */
const SILENCE_CHECK_MS = 150_000;

const textOf = (session: Session, css: string) =>
  session.execute<string | null>('return document.querySelector(arguments[0])?.textContent ?? null;', css);
const textsOf = (session: Session, css: string) =>
  session.execute<string[]>('return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent);', css);
const reads = (session: Session, css: string, text: string, timeoutMs?: number) =>
  waitFor(
    async () => ((await textOf(session, css)) === text ? true : undefined),
    `${css} to read "${text}"`,
    timeoutMs,
  );
const listedSymbols = (session: Session) => textsOf(session, '.signal-item .signal-symbol');

async function expectLive(session: Session, timeoutMs?: number): Promise<void> {
  await reads(session, '.sidebar-status', 'Live feed', timeoutMs);
  assert.equal(await textOf(session, '.topbar-status'), 'Live');
}

const isSince = (time: string, since: number) => Date.parse(time) >= since;

describe('the real window while the service fails', () => {
  let driver: WebDriverServer;
  let service: TestService;
  let session: Session;

  before(async () => {
    service = await TestService.start(PORT, APP_ORIGIN);
    driver = await WebDriverServer.start(freshAppEnv());
    session = await driver.newSession(automationApp);
    await signInThroughForm(session, ACCOUNT.email, ACCOUNT.password);
    await waitFor(async () => ((await listedSymbols(session)).length > 0 ? true : undefined), 'the first signals');
    await expectLive(session);
  });
  after(async () => {
    await session?.close().catch(() => {});
    driver?.stop();
    await service?.close();
  });

  it('says so while the service is down, and once it is back drops the banner and shows a signal made meanwhile', async () => {
    // Made where the window cannot hear of it: the pushes frozen, then the service gone.
    await service.freeze(USER, true);
    const { signal, delivered } = await service.makeSignal(USER, 'ADA/USDT');
    assert.equal(delivered, 0);
    await service.interrupt();

    await reads(session, '.topbar-status', 'Offline');
    await openPage(session, 'Markets');
    const failures = await waitFor(async () => {
      const lines = await textsOf(session, '.request-failure > span');
      return lines.length >= 6 ? lines : undefined;
    }, "the Markets panels' failure lines");
    assert.deepEqual([...new Set(failures)], [UNREACHABLE]);
    const banner = await waitFor(() => textOf(session, '[role=status] > .service-banner'), 'the service banner');
    assert.match(banner!, BANNER);
    assert.equal(await textOf(session, '.sidebar-status'), 'Reconnecting...');

    await service.resume();
    await service.freeze(USER, false);

    // Nothing else asks the service meanwhile: the channel's catch-up is what finds it back.
    await waitFor(
      async () => ((await textOf(session, '.service-banner')) === null ? true : undefined),
      'the banner gone',
      RECONNECT_MS,
    );
    await expectLive(session);
    await openPage(session, 'Dashboard');
    await waitFor(
      async () => ((await listedSymbols(session))[0] === signal.symbol ? true : undefined),
      'the signal made meanwhile at the head of the list',
    );
  });

  it('gives up a channel handshake that hangs after 15 s and opens on the next attempt', async () => {
    const since = Date.now();
    await service.hang(USER, true);
    await service.drop(USER);

    const held = await waitFor(
      async () => (await service.log()).connections.find((c) => c.held && isSince(c.time, since)),
      'a held attempt',
    );
    assert.equal(await textOf(session, '.sidebar-status'), 'Reconnecting...');
    // Later attempts are answered again; the one held stays unanswered until the window gives up on it.
    await service.hang(USER, false);

    await expectLive(session, RECONNECT_MS);
    const attempts = (await service.log()).connections.filter((c) => isSince(c.time, Date.parse(held.time)));
    assert.deepEqual(
      attempts.map(({ accepted, held }) => ({ accepted, held })),
      [
        { accepted: false, held: true },
        { accepted: true, held: false },
      ],
    );
    const waited = Date.parse(attempts[1]!.time) - Date.parse(held.time);
    assert.ok(waited >= 15_000, `the next attempt came ${waited} ms after the held one, before it was given up`);
  });

  it('finds a channel that stays open but silent behind after two minutes, leaves "Live", reconnects and shows the missed signal', async () => {
    // The last frame heard starts the two minutes, whatever the cases before left behind.
    assert.equal(await service.push(USER, { type: 'heartbeat' }), 1);
    await service.freeze(USER, true);
    const since = Date.now();
    const { signal, delivered } = await service.makeSignal(USER, 'DOT/USDT');
    assert.equal(delivered, 0);
    assert.equal(await service.openSockets(USER), 1, 'the channel stays open');
    // The new channel the check leads to is held a while, or it would open before the badge could be seen.
    await service.hang(USER, true);

    const held = await waitFor(
      async () => (await service.log()).connections.find((c) => c.held && isSince(c.time, since)),
      'a new channel after two minutes of silence',
      SILENCE_CHECK_MS,
    );
    await reads(session, '.topbar-status', 'Offline');
    assert.ok(!(await listedSymbols(session)).includes(signal.symbol), 'not shown before a channel catches up');
    const asked = (await service.log()).requests.filter((r) => r.path === '/api/signals/latest?limit=1');
    assert.ok(
      asked.some((r) => isSince(r.time, since) && Date.parse(r.time) <= Date.parse(held.time)),
      'the newest signal was asked for first',
    );
    await service.hang(USER, false);
    await service.freeze(USER, false);

    await waitFor(
      async () => ((await listedSymbols(session)).includes(signal.symbol) ? true : undefined),
      'the missed signal',
      RECONNECT_MS,
    );
    await expectLive(session);
  });

  it('after a restart that forgets every sign-in, the next request is refused and the sign-in screen says why', async () => {
    await service.close();
    service = await TestService.start(PORT, APP_ORIGIN);

    await reads(session, '.login-card .error-text', EXPIRED, RECONNECT_MS);
    assert.equal(await session.execute('return localStorage.getItem("access_token");'), null);
    const refused = (await service.log()).requests.filter((r) => r.path.startsWith('/api/'));
    assert.ok(refused.length > 0, 'a request reached the restarted service');
    assert.ok(
      refused.every((r) => r.headers.authorization?.startsWith('Bearer ')),
      'with the token of the sign-in it forgot',
    );
  });
});
