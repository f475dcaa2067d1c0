// From a desktop notification back to the app: the window, minimised meanwhile, comes back to
// the front with the keyboard when the notification is clicked on the desktop.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { DesktopBus, type DesktopNotification } from '../support/desktop-bus.ts';
import { Session, WebDriverServer, waitFor } from '../support/webdriver.ts';
import { ACCOUNT, TestService } from '../support/test-service.ts';
import { APP_ORIGIN, automationApp, freshAppEnv } from '../support/paths.ts';
import { signInThroughForm } from '../support/app-window.ts';
import { findAppWindow, focusedWindow, mapState, unmapWindow } from '../support/x11.ts';

const APP_ID = 'com.lumisk.desktop';

const PUSHED = {
  id: 990101,
  symbol: 'SOL/USDT',
  timeframe: '1h',
  signal_type: 'LONG',
  confidence: 0.81,
  entry_price: 182.4,
  stop_loss: 176.9,
  take_profit_1: 188,
  take_profit_2: 193.5,
  take_profit_3: 201,
  reasoning: 'Pushed while the window was minimised',
  is_executed: false,
};

/** One start of the app, driven, with a profile of its own whose user allowed notifications earlier. */
class DrivenApp {
  private constructor(
    readonly driver: WebDriverServer,
    readonly session: Session,
    readonly logFile: string,
  ) {}

  static async start(bus: DesktopBus): Promise<DrivenApp> {
    const env: NodeJS.ProcessEnv = { ...freshAppEnv(), DBUS_SESSION_BUS_ADDRESS: bus.address };
    mkdirSync(join(env.XDG_DATA_HOME!, APP_ID), { recursive: true });
    writeFileSync(join(env.XDG_DATA_HOME!, APP_ID, 'notification-permission'), `${APP_ORIGIN} allow\n`);
    const driver = await WebDriverServer.start(env);
    const session = await driver.newSession(automationApp);
    return new DrivenApp(driver, session, join(env.XDG_STATE_HOME!, APP_ID, 'quantrel.log'));
  }

  async end(): Promise<void> {
    await this.session.close().catch(() => {});
    this.driver.stop();
  }
}

describe('a desktop notification of the real window', () => {
  let bus: DesktopBus;
  let service: TestService;

  before(async () => {
    service = await TestService.start(Number(process.env.TEST_PORT ?? 18765), APP_ORIGIN);
    bus = await DesktopBus.start();
  });
  after(async () => {
    bus?.stop();
    await service?.close();
  });

  it('clicked on the desktop, brings the minimised window back to the front with the keyboard', async () => {
    let app: DrivenApp | undefined;
    let window = '';
    let shown: DesktopNotification | undefined;
    // WebKit gives the notification server 20 ms to answer its first question and, when no answer
    // comes in time, shows no notification for the rest of the run. A loaded test machine can miss
    // that; a new start asks again.
    for (let attempt = 1; !shown && attempt <= 3; attempt++) {
      await app?.end();
      app = await DrivenApp.start(bus);
      const { session } = app;
      await signInThroughForm(session, ACCOUNT.email, ACCOUNT.password);
      await waitFor(
        async () => ((await service.openSockets(ACCOUNT.userId)) > 0 ? true : undefined),
        'the live channel',
      );
      // The engine hands the remembered permission to the page a moment after it starts.
      await waitFor(
        async () => (await session.execute<string>('return Notification.permission;')) === 'granted' || undefined,
        'notifications allowed in the page',
      );
      window = await findAppWindow();
      unmapWindow(window);
      assert.equal(mapState(window), 'IsUnMapped');

      await service.push(ACCOUNT.userId, {
        type: 'new_signal',
        data: { ...PUSHED, id: PUSHED.id + attempt, created_at: new Date().toISOString() },
      });
      shown = await bus.waitForNotification('LONG — SOL/USDT', 10_000).catch(() => undefined);
    }
    try {
      assert.ok(shown, 'the notification reached the desktop');
      assert.equal(shown.body, 'Entry: 182.4 | SL: 176.9 | TP1: 188 | Confidence: 81% | 1h');
      assert.equal(mapState(window), 'IsUnMapped', 'a notification alone does not bring the window back');

      bus.click(shown);
      await waitFor(
        () => (mapState(window) === 'IsViewable' && focusedWindow() === window ? true : undefined),
        'the window shown and focused',
      );
      assert.match(readFileSync(app!.logFile, 'utf8'), /notification clicked: bringing the window forward/);
    } finally {
      await app?.end();
    }
  });
});
