// Signing in and out in a real browser against the demo service.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  itKeepsSecretsOffTheConsole,
  storedIdentity,
  useBrowserSuite,
  type AppSession,
} from '../support/browser-suite.ts';
import { expectText } from '../support/pages.ts';
import { ACCOUNT, type TestService } from '../support/test-service.ts';
import { waitFor } from '../support/webdriver.ts';

const NOTHING_STORED = { access_token: null, user_id: null, username: null };

/** Another account, known only to the scripts of the test that uses it. */
const OTHER_ACCOUNT = {
  email: 'other@quantrel.test',
  password: 'e2e-Other-Passw0rd!',
  token: 'e2e-other-account-token',
};

describe('signing in', () => {
  const suite = useBrowserSuite();

  it('a trader signs in with e-mail and password and is still signed in after a reload', async () => {
    const { page, login, workspace, token } = await suite.signIn();

    const logins = (await suite.service.log()).requests.filter(
      (r) => r.path === '/api/auth/login' && r.method === 'POST',
    );
    assert.equal(logins.length, 1);
    assert.deepEqual(JSON.parse(logins[0]!.body), { email: ACCOUNT.email, password: ACCOUNT.password });
    assert.deepEqual(await storedIdentity(page), { access_token: token, user_id: '42', username: 'Demo Trader' });
    await expectText(workspace.title, 'Dashboard');

    await page.reload();
    await workspace.expectLive();
    assert.equal(await login.card.count(), 0, 'the sign-in screen is skipped');
    assert.deepEqual(await storedIdentity(page), { access_token: token, user_id: '42', username: 'Demo Trader' });
  });

  const failures: {
    when: string;
    shows: string;
    arrange: (service: TestService, session: AppSession) => Promise<unknown>;
  }[] = [
    {
      when: 'the service refuses with a detail text',
      shows: 'Compte suspendu — contactez le support',
      arrange: (service) =>
        service.script({
          method: 'POST',
          path: '/api/auth/login',
          status: 403,
          body: { detail: 'Compte suspendu — contactez le support' },
        }),
    },
    {
      when: 'the password is wrong (401)',
      shows: 'Invalid email or password',
      arrange: (service) =>
        service.script({
          method: 'POST',
          path: '/api/auth/login',
          status: 401,
          body: { detail: 'Invalid email or password' },
        }),
    },
    {
      when: 'the detail is not text',
      shows: 'Login failed',
      arrange: (service) =>
        service.script({
          method: 'POST',
          path: '/api/auth/login',
          status: 422,
          body: { detail: [{ msg: 'field required' }] },
        }),
    },
    {
      when: 'the error answer has no detail',
      shows: 'Login failed',
      arrange: (service) => service.script({ method: 'POST', path: '/api/auth/login', status: 500, body: {} }),
    },
    {
      when: 'the service cannot be reached',
      shows: 'Login failed',
      arrange: (_, { page }) => page.route('**/api/auth/login', (route) => route.abort('connectionrefused')),
    },
  ];

  for (const { when, shows, arrange } of failures) {
    it(`a trader sees "${shows}" and stays on the sign-in screen when ${when}`, async () => {
      const session = await suite.openApp();
      await arrange(suite.service, session);
      const { page, login } = session;

      await login.signIn(ACCOUNT.email, ACCOUNT.password);

      await expectText(login.error, shows);
      await expectText(login.submit, 'Sign In');
      assert.equal(await login.submit.isEnabled(), true);
      assert.equal(await login.email.inputValue(), ACCOUNT.email, 'the typed e-mail stays');
      assert.equal(await login.password.inputValue(), ACCOUNT.password, 'the typed password stays');
      assert.deepEqual(await storedIdentity(page), NOTHING_STORED);
    });
  }

  it('a rejected token on a refresh signs the trader out, keeps their name and says the session expired, once', async () => {
    const { page, login, workspace } = await suite.signIn();
    await suite.service.script({
      method: 'GET',
      path: '/api/signals/latest',
      status: 401,
      body: { detail: 'Could not validate credentials' },
    });

    await workspace.refreshButton.click();

    await login.card.waitFor();
    assert.equal(await login.email.inputValue(), '', 'the reloaded screen starts empty');
    assert.deepEqual(await storedIdentity(page), { access_token: null, user_id: null, username: 'Demo Trader' });
    await waitFor(
      async () => (await suite.service.openSockets(ACCOUNT.userId)) === 0,
      'the old channel to close',
      5000,
    );
    await expectText(login.error, 'Your session has expired — please sign in again.');

    await page.reload();
    await login.card.waitFor();
    assert.equal(await login.error.count(), 0, 'said once, not at every start');
  });

  it('after a sign-out the next account sees nothing of the last one, even when its own first load fails', async () => {
    const { page, login, workspace, latest } = await suite.signIn();
    assert.ok(latest.length > 0, 'the first account has signals');
    await workspace.signOut();
    await login.card.waitFor();

    // A second account: its sign-in and its first load are answered by scripts, the load with failures.
    suite.secrets.add(OTHER_ACCOUNT.password);
    await suite.service.script({
      method: 'POST',
      path: '/api/auth/login',
      body: { access_token: OTHER_ACCOUNT.token, token_type: 'bearer', user_id: 43, username: 'Other Trader' },
    });
    for (const path of [
      '/api/signals/latest?limit=50',
      '/api/analytics/rankings?limit=10',
      '/api/analytics/performance',
    ])
      await suite.service.script({ method: 'GET', path, status: 503, body: { detail: 'Unavailable' }, sticky: true });
    await login.signIn(OTHER_ACCOUNT.email, OTHER_ACCOUNT.password);

    await workspace.frame.waitFor();
    await workspace.expectRefreshIdle();
    await workspace.expectSignalCount(0);
    // Its first load failed: the list says so, and does not read as empty.
    await expectText(page.locator('.signals-panel .request-failure > span'), 'Unavailable');
    assert.equal(await page.locator('.empty-state').count(), 0, 'no list says there are no signals');
    assert.equal(await workspace.cards.count(), 0);
    assert.equal(await page.locator('.execute-btn').count(), 0, 'nothing of the last account can be executed');
    await workspace.expectOffline();
    await workspace.open('Analytics');
    await expectText(page.locator('.panel .request-failure > span'), 'Unavailable');
    assert.equal(await page.locator('.panel .request-failure').count(), 2, 'both boxes say the load failed');
    assert.equal(await page.getByRole('cell').count(), 0, "none of the last account's rankings");
  });

  it('signing out forgets the identity and closes the channel; signing in again returns to the page left', async () => {
    const { page, login, workspace } = await suite.signIn();
    await workspace.open('Markets');
    await expectText(workspace.title, 'Global Markets');

    await workspace.signOut();

    await login.card.waitFor();
    assert.deepEqual(await storedIdentity(page), NOTHING_STORED);
    await waitFor(async () => (await suite.service.openSockets(ACCOUNT.userId)) === 0, 'the channel to close', 5000);

    await login.signIn(ACCOUNT.email, ACCOUNT.password);
    await workspace.expectLive();
    await expectText(workspace.title, 'Global Markets');
    assert.equal(await suite.service.openSockets(ACCOUNT.userId), 1, 'one channel, not two');
  });

  itKeepsSecretsOffTheConsole(suite);
});
