// The Signals page's tools in the shipped web engine: their file loaded on demand from the app's
// own scheme, a signal's detail, and F5 and Escape taken by the page, not by the web view.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { waitFor } from '../support/webdriver.ts';
import { ACCOUNT } from '../support/test-service.ts';
import { artifact, automationApp } from '../support/paths.ts';
import { openPage, signInThroughForm } from '../support/app-window.ts';
import { useWindowSuite } from '../support/window-suite.ts';

/** WebDriver's codes for keys that type nothing. */
const F5 = '\uE035';
const ESCAPE = '\uE00C';

describe('the Signals page in the real window', () => {
  const suite = useWindowSuite();

  it('loads its filters, opens a signal beside the list, reloads the data on F5 and closes the detail on Escape', async () => {
    const session = await suite.driver.newSession(automationApp);
    try {
      await signInThroughForm(session, ACCOUNT.email, ACCOUNT.password);
      await waitFor(async () => (await session.findAll('.signal-item')).length > 0 || undefined, 'the signals');
      await openPage(session, 'Signals');
      const search = await waitFor(async () => (await session.findAll('.signal-search'))[0], 'the signal filters');

      // The card is marked before the click, since a signal pushed meanwhile takes the top of the list.
      const symbol = await session.execute<string>(
        'const card = document.querySelector(".signals-full .signal-item"); card.dataset.picked = "";' +
          'return card.querySelector(".signal-symbol").textContent;',
      );
      await session.click(await session.find('.signals-full .signal-item[data-picked] .signal-reasoning'));
      const heading = await waitFor(async () => (await session.findAll('.signal-detail h3'))[0], 'the detail');
      assert.equal(await session.text(heading), symbol);
      writeFileSync(artifact('window-signal-detail.png'), await session.screenshot());

      const reloads = async () =>
        (await suite.service.log()).requests.filter((r) => r.path === '/api/signals/latest?limit=50').length;
      const before = await reloads();
      await session.execute('window.sameDocument = true;');
      await session.type(search, F5);
      await waitFor(async () => ((await reloads()) > before ? true : undefined), 'the data reloaded');
      assert.equal(await session.execute<boolean>('return window.sameDocument === true;'), true, 'the same document');

      await session.type(search, ESCAPE);
      await waitFor(async () => ((await session.findAll('.signal-detail')).length === 0 ? true : undefined), 'closed');
    } finally {
      await session.close();
    }
  });
});
