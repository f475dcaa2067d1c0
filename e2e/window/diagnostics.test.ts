// The log a user can attach to a bug report: what ran, and the UI's failures, in the real
// window, with never a token or a password in it.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { WebDriverServer, waitFor, type Session } from '../support/webdriver.ts';
import { ACCOUNT, TestService } from '../support/test-service.ts';
import { APP_ORIGIN, automationApp, freshAppEnv } from '../support/paths.ts';
import { openPage, signInThroughForm } from '../support/app-window.ts';

const showsText = (session: Session, text: string) =>
  waitFor(
    async () => ((await session.execute<string>('return document.body.innerText;')).includes(text) ? true : undefined),
    text,
  );

const clickFirst = (session: Session, selector: string) =>
  session.execute(`document.querySelector(${JSON.stringify(selector)}).click();`);

describe('the diagnostic log', () => {
  let driver: WebDriverServer;
  let service: TestService;
  const env = freshAppEnv();
  const logFile = join(env.XDG_STATE_HOME!, 'com.lumisk.desktop', 'quantrel.log');
  const readLog = () => readFileSync(logFile, 'utf8');

  before(async () => {
    service = await TestService.start(Number(process.env.TEST_PORT ?? 18765), APP_ORIGIN);
    driver = await WebDriverServer.start(env);
  });
  after(async () => {
    driver?.stop();
    await service?.close();
  });

  it('holds the start, the service address and the failures of execute, paper trade and settings save, and no secret', async () => {
    const session = await driver.newSession(automationApp);
    let token = '';
    try {
      await showsText(session, 'Sign In');
      await signInThroughForm(session, ACCOUNT.email, ACCOUNT.password);
      await showsText(session, 'Latest Signals');
      token = await session.execute<string>('return localStorage.getItem("access_token");');
      assert.ok(token, 'signed in');

      const latest = await service.api<{ id: number }[]>('/signals/latest?limit=50', token);
      await service.script({ method: 'POST', path: `/api/signals/${latest[0].id}/execute`, status: 500, body: {} });
      for (const { id } of latest) {
        await service.script({
          method: 'POST',
          path: `/api/paper/from-signal/${id}`,
          status: 503,
          body: {},
          sticky: true,
        });
      }
      await service.script({ method: 'PUT', path: '/api/users/me', status: 500, body: {} });

      await clickFirst(session, '.execute-btn');
      await waitFor(() => (readLog().includes('Execute failed:') ? true : undefined), 'the execute failure in the log');
      await openPage(session, 'Paper');
      await waitFor(
        async () => ((await session.findAll('.quick-chip')).length > 0 ? true : undefined),
        'a paper offer',
      );
      await clickFirst(session, '.quick-chip');
      await waitFor(
        () => (readLog().includes('Paper trade failed:') ? true : undefined),
        'the paper failure in the log',
      );
      await openPage(session, 'Settings');
      await showsText(session, 'Save Settings');
      await clickFirst(session, '.save-btn');
      await waitFor(
        () => (readLog().includes('Settings save failed:') ? true : undefined),
        'the save failure in the log',
      );
    } finally {
      await session.close();
    }

    const log = readLog();
    assert.match(log, /Quantrel \d+\.\d+\.\d+ starting on WebKitGTK \d+\.\d+\.\d+/);
    assert.ok(log.includes(`Signal service: ${service.url}/api`), 'the service address');
    // Never print the secrets themselves.
    assert.equal(log.includes(token), false, 'the bearer token is in the log');
    assert.equal(log.includes(ACCOUNT.password), false, 'the password is in the log');
  });
});
