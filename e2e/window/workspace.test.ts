// A trader's day in the real window: sign in through the form, watch a live
// signal arrive, restart straight into the workspace, sign out.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { Session, WebDriverServer, waitFor } from '../support/webdriver.ts';
import { ACCOUNT, TestService } from '../support/test-service.ts';
import { APP_ORIGIN, artifact, automationApp, freshAppEnv } from '../support/paths.ts';
import { signInThroughForm } from '../support/app-window.ts';

const PUSHED = {
  id: 990001,
  symbol: 'SOL/USDT',
  timeframe: '1h',
  signal_type: 'LONG',
  confidence: 0.81,
  entry_price: 182.4,
  stop_loss: 176.9,
  take_profit_1: 188,
  take_profit_2: 193.5,
  take_profit_3: 201,
  reasoning: 'Pushed live while the window test watched',
  is_executed: false,
};

const pageText = (session: Session) => session.execute<string>('return document.body.innerText;');
const showsText = (session: Session, text: string, what = `"${text}" on screen`) =>
  waitFor(async () => ((await pageText(session)).includes(text) ? true : undefined), what);

describe('the workspace in the real window', () => {
  let driver: WebDriverServer;
  let service: TestService;

  before(async () => {
    service = await TestService.start(Number(process.env.TEST_PORT ?? 18765), APP_ORIGIN);
    driver = await WebDriverServer.start(freshAppEnv());
  });
  after(async () => {
    driver?.stop();
    await service?.close();
  });

  it('signs in through the form, shows a live signal, survives a restart and signs out', async () => {
    const first = await driver.newSession(automationApp);
    try {
      await showsText(first, 'Sign In');
      await signInThroughForm(first, ACCOUNT.email, ACCOUNT.password);

      await showsText(first, 'Latest Signals', 'the dashboard');
      // The chart draws in its sandboxed frame, under the shell's navigation guard (a failed frame is removed).
      await waitFor(
        async () =>
          (await first.execute<boolean>(
            'return !!document.querySelector("#tradingview_chart > iframe") && !document.body.innerText.includes("Loading chart...");',
          )) || undefined,
        'the chart drawn in its frame',
      );
      await waitFor(
        async () => ((await service.openSockets(ACCOUNT.userId)) > 0 ? true : undefined),
        'the live channel',
      );
      // Made now, so that it is the newest: the suite's files are all loaded before the first runs.
      await service.push(ACCOUNT.userId, {
        type: 'new_signal',
        data: { ...PUSHED, created_at: new Date().toISOString() },
      });
      await showsText(first, PUSHED.reasoning, 'the pushed signal');
      const head = await first.execute<string>(
        'return document.querySelector(".signal-item .signal-symbol").textContent;',
      );
      assert.equal(head, 'SOL/USDT');
      writeFileSync(artifact('window-dashboard.png'), await first.screenshot());
    } finally {
      await first.close();
    }

    const second = await driver.newSession(automationApp);
    try {
      await showsText(second, 'Latest Signals', 'the dashboard without signing in again');
      await second.click(await second.find('.logout-btn'));
      await showsText(second, 'Sign In', 'the sign-in screen after signing out');
      const stored = await second.execute<(string | null)[]>(
        'return ["access_token", "user_id", "username"].map((key) => localStorage.getItem(key));',
      );
      assert.deepEqual(stored, [null, null, null]);
    } finally {
      await second.close();
    }
  });
});
