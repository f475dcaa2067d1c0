// Paper trading in the real window: the close price is asked with the web view's own prompt.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { Session, WebDriverServer, waitFor } from '../support/webdriver.ts';
import { ACCOUNT, TestService } from '../support/test-service.ts';
import { APP_ORIGIN, automationApp, freshAppEnv } from '../support/paths.ts';
import { openPage, signInThroughForm } from '../support/app-window.ts';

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

  it('opens a trade from a signal and closes it at the price typed into the prompt', async () => {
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

      const entry = await session.execute<string>(
        'return document.querySelector(".sm-table tbody tr td:nth-child(3)").textContent;',
      );
      await session.click(await session.find('.sm-table tbody tr .quick-chip'));
      assert.ok((await session.alertText()).length > 0, 'the prompt asks for the exit price');
      await session.answerPrompt('70000');
      await session.acceptAlert();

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
      assert.deepEqual(JSON.parse(closing.body), { exit_price: 70000, status: 'CLOSED' });
    } finally {
      await session.close();
    }
  });
});
