// Choosing the signal service at sign-in: another service is checked, kept in the profile and
// used for everything, requests and channel alike; going back to the build's signs out.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { itKeepsSecretsOffTheConsole, storedIdentity, useBrowserSuite } from '../support/browser-suite.ts';
import { expectText } from '../support/pages.ts';
import { ACCOUNT, TestService } from '../support/test-service.ts';
import { freePort } from '../support/webdriver.ts';

describe('the service chosen at sign-in', () => {
  const suite = useBrowserSuite();
  let other: TestService;

  before(async () => {
    other = await TestService.start(await freePort(), suite.origin);
  });
  after(() => other?.close());

  it('is checked, used for sign-in, requests and channel, kept across a reload, and left by signing out', async () => {
    const { page, login, workspace } = await suite.openApp();
    const disclosure = page.locator('.login-service');
    const summary = disclosure.locator('summary');
    const address = page.getByLabel('Service address');
    const problem = disclosure.locator('.error-text');
    await expectText(summary, `Service: ${suite.service.url}`);
    assert.equal(await address.count(), 0, 'closed, it offers no field');

    await summary.click();
    await address.fill('http://signals.example.com');
    await disclosure.getByRole('button', { name: 'Use this service' }).click();
    await problem.waitFor();
    assert.match(await problem.innerText(), /^Use https:\/\/ for this host/);
    assert.equal(await page.evaluate(() => localStorage.getItem('service_address')), null, 'nothing kept');
    await address.fill(`${other.url}/`);
    await address.press('Enter');
    await expectText(summary, `Service: ${other.url}`);
    assert.equal(await page.evaluate(() => localStorage.getItem('service_address')), other.url);

    await login.signIn(ACCOUNT.email, ACCOUNT.password);
    await workspace.expectLive();
    suite.secrets.add((await storedIdentity(page)).access_token!);
    await page.reload();
    await workspace.expectLive();
    const used = await other.log();
    assert.ok(used.requests.some((r) => r.method === 'POST' && r.path === '/api/auth/login'));
    assert.ok(used.requests.some((r) => r.path === '/api/signals/latest?limit=50'));
    assert.deepEqual(
      used.connections.map((c) => c.path),
      ['/ws/42', '/ws/42'],
    );
    // The chart's script comes from its own setting, which is the build service here.
    const build = await suite.service.log();
    assert.deepEqual(
      [build.requests.filter((r) => r.path.startsWith('/api/')).length, build.connections.length],
      [0, 0],
      'no request or channel went to the build service',
    );

    await workspace.signOut();
    await expectText(summary, `Service: ${other.url}`);
    await summary.click();
    await disclosure.getByRole('button', { name: 'Use the default' }).click();
    await expectText(summary, `Service: ${suite.service.url}`);
    assert.equal(await page.evaluate(() => localStorage.getItem('service_address')), null);
    assert.deepEqual(await storedIdentity(page), { access_token: null, user_id: null, username: null });
  });

  itKeepsSecretsOffTheConsole(suite);
});
