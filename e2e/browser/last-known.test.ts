// What a start shows before the service answers: the last signals this profile saw, with their age,
// even when the service cannot be reached; nothing of them once the trader has signed out.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { BrowserContext, Page } from 'playwright-core';
import { itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { expectText } from '../support/pages.ts';
import { ACCOUNT } from '../support/test-service.ts';

/** Every request to the service's address is refused, as when it is down, until the returned call. */
async function refuseService(context: BrowserContext, serviceUrl: string): Promise<() => Promise<void>> {
  const matches = (url: URL) => url.href.startsWith(`${serviceUrl}/api/`);
  await context.route(matches, (route) => route.abort('connectionrefused'));
  return () => context.unroute(matches);
}

const keptEntries = (page: Page) =>
  page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('last_known.')));

const SHARED_LOADS = ['/api/signals/latest?limit=50', '/api/analytics/rankings?limit=10', '/api/analytics/performance'];

const STALE = /^as of \d\d:\d\d — couldn't refresh · Retry$/;

describe('the last known data', () => {
  const suite = useBrowserSuite();

  it('a start with the service down shows the last signals with their age; after a sign-out none are kept', async () => {
    const { page, login, workspace, latest } = await suite.signIn();
    const shown = latest.slice(0, 3).map((signal) => signal.symbol);
    const firstSymbols = async () => (await workspace.cards.locator('.signal-symbol').allTextContents()).slice(0, 3);
    assert.deepEqual(await firstSymbols(), shown);

    // The service goes down: its requests are refused and its channel turned away.
    const lift = await refuseService(page.context(), suite.service.url);
    await suite.service.drop(ACCOUNT.userId, { refuseMs: 60_000 });
    await page.reload();
    await workspace.frame.waitFor();
    await workspace.expectSignalCount(latest.length);
    assert.deepEqual(await firstSymbols(), shown, 'the last signals, in their order');
    const note = page.locator('.signals-panel .signal-list-note');
    await note.locator('.request-failure.stale').waitFor();
    assert.match((await note.textContent()) ?? '', STALE);
    assert.equal(await page.locator('.empty-state').count(), 0, 'no list says there are no signals');

    // Back up: Retry brings the service's answer and the note goes.
    await lift();
    await note.getByRole('button', { name: 'Retry' }).click();
    await note.waitFor({ state: 'detached' });
    await workspace.expectSignalCount(latest.length);

    await workspace.signOut();
    assert.deepEqual(await keptEntries(page), [], 'sign-out forgets the kept data');
    await page.reload();
    await login.card.waitFor();

    // Signed in again with the first load failing, nothing of the last signals shows.
    for (const path of SHARED_LOADS) await suite.service.script({ method: 'GET', path, status: 503, sticky: true });
    await login.signIn(ACCOUNT.email, ACCOUNT.password);
    await expectText(
      page.locator('.signals-panel .request-failure > span'),
      "Couldn't load — the service failed (error 503).",
    );
    assert.equal(await workspace.cards.count(), 0, 'none of the last signals');
    await workspace.expectSignalCount(0);
  });

  itKeepsSecretsOffTheConsole(suite);
});
