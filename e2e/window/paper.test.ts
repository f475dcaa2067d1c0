// Paper trading in the real window: the close price is asked in the app's own dialog, titled
// "Quantrel" over the window, its entry holding the trade's entry price.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { Session, WebDriverServer, waitFor } from '../support/webdriver.ts';
import { ACCOUNT, TestService } from '../support/test-service.ts';
import { APP_ORIGIN, automationApp, freshAppEnv } from '../support/paths.ts';
import { openPage, signInThroughForm } from '../support/app-window.ts';
import { findAppDialog, findAppWindow, pressKeys, transientFor, windowTitle } from '../support/x11.ts';

interface ListedTrade {
  id: number;
  status: string;
  entry_price: number;
}

const tabCount = async (session: Session, label: 'Open' | 'Closed') => {
  const text = await session.execute<string>(
    'return [...document.querySelectorAll(".sm-tab")].map((tab) => tab.textContent).join("|");',
  );
  const match = new RegExp(`${label} \\((\\d+)\\)`).exec(text);
  return match ? Number(match[1]) : undefined;
};

describe('paper trading in the real window', () => {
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

  it("opens a trade from a signal and closes it at the price typed into the app's prompt", async () => {
    const session = await driver.newSession(automationApp);
    try {
      await signInThroughForm(session, ACCOUNT.email, ACCOUNT.password);
      await waitFor(async () => (await session.findAll('.signal-item')).length > 0 || undefined, 'the signals');

      await openPage(session, 'Paper');
      const open = await waitFor(() => tabCount(session, 'Open'), 'the open trades tab');
      const closed = (await tabCount(session, 'Closed'))!;

      await session.click(await session.find('.paper-sig-row .quick-chip'));
      await waitFor(
        async () => ((await tabCount(session, 'Open')) === open + 1 ? true : undefined),
        'the new open trade',
      );

      // Read outside the page, and never printed.
      const token = await session.execute<string>('return localStorage.getItem("access_token");');
      const trades = await service.api<ListedTrade[]>('/paper/trades', token);
      const entry = trades.find((trade) => trade.status === 'OPEN')!.entry_price;

      const window = await findAppWindow();
      // The click ends once the page has its answer, so the dialog is answered meanwhile.
      const clicked = session.click(await session.find('.sm-table tbody tr .quick-chip'));
      const dialog = await findAppDialog();
      assert.equal(windowTitle(dialog), 'Quantrel');
      assert.equal(transientFor(dialog), window, 'the prompt stands over the app window');
      // One more digit after the offered text: the answer shows that the entry price was there.
      pressKeys(dialog, 'End', '7', 'Return');
      await clicked;

      await waitFor(
        async () => ((await tabCount(session, 'Closed')) === closed + 1 ? true : undefined),
        'the closed trade',
      );
      assert.equal(await tabCount(session, 'Open'), open);
      const { requests } = await service.log();
      const closing = requests.find(
        (request) => request.method === 'POST' && /^\/api\/paper\/[^/]+\/close$/.test(request.path),
      );
      assert.ok(closing, `a close request after opening at ${entry}`);
      assert.deepEqual(JSON.parse(closing.body), { exit_price: Number(`${entry}7`), status: 'CLOSED' });
    } finally {
      await session.close();
    }
  });
});
