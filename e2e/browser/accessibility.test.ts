// Every page passes axe, colour contrast included, and the main journeys work with the
// keyboard alone.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Locator, Page } from 'playwright-core';
import {
  axeViolations,
  itKeepsSecretsOffTheConsole,
  useBrowserSuite,
  type BrowserSuite,
} from '../support/browser-suite.ts';
import { expectText, PAGES } from '../support/pages.ts';
import { ACCOUNT } from '../support/test-service.ts';

async function expectNoViolations(page: Page, where: string): Promise<void> {
  const found = await axeViolations(page);
  assert.deepEqual(found, [], `axe on ${where}: ${JSON.stringify(found, null, 1)}`);
}

/** Presses Tab until the target has the keyboard focus; fails if it never comes. */
async function tabTo(page: Page, target: Locator, limit = 120): Promise<void> {
  const element = await target.elementHandle();
  assert.ok(element, 'the target is on the page');
  for (let presses = 0; presses < limit; presses++) {
    if (await element.evaluate((e) => e === document.activeElement)) return;
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reached ${await target.evaluate((e) => e.outerHTML.slice(0, 120))}`);
}

async function focusedText(page: Page): Promise<string> {
  return page.evaluate(() => document.activeElement?.textContent?.trim() ?? '');
}

async function openByKeyboard(page: Page, label: string): Promise<void> {
  await tabTo(page, page.getByRole('navigation').getByRole('button', { name: label }));
  await page.keyboard.press('Enter');
}

describe('accessibility', () => {
  const suite: BrowserSuite = useBrowserSuite();

  it('axe finds nothing on the sign-in screen, with and without its error', async () => {
    const { page, login } = await suite.openApp();
    await login.email.waitFor();
    await expectNoViolations(page, 'the sign-in screen');
    await suite.service.script({
      method: 'POST',
      path: '/api/auth/login',
      status: 403,
      body: { detail: 'Compte suspendu' },
    });
    await login.signIn(ACCOUNT.email, ACCOUNT.password);
    await expectText(login.error, 'Compte suspendu');
    await expectNoViolations(page, 'the sign-in screen with an error');
  });

  it('axe finds nothing on any page of the workspace', async () => {
    const { page, workspace } = await suite.signIn();
    for (const [label, loaded] of PAGES) {
      await workspace.open(label);
      await page.getByText(loaded, { exact: true }).first().waitFor();
      await page.waitForLoadState('networkidle');
      await expectNoViolations(page, `the ${label} page`);
      assert.equal(await page.getByRole('heading', { level: 1 }).count(), 1, `one h1 on ${label}`);
      assert.equal(await workspace.navButton(label).getAttribute('aria-current'), 'page');
    }
  });

  const journeys: { name: string; run: (page: Page) => Promise<void> }[] = [
    {
      name: 'change page',
      run: async (page) => {
        await openByKeyboard(page, 'Markets');
        await expectText(page.getByRole('heading', { level: 1 }), 'Global Markets');
      },
    },
    {
      name: 'pick an African stock',
      run: async (page) => {
        await openByKeyboard(page, 'Markets');
        const card = page.locator('.african-card').nth(1);
        await tabTo(page, card);
        await page.keyboard.press('Enter');
        assert.equal(await card.getAttribute('aria-pressed'), 'true');
      },
    },
    {
      name: 'execute a signal',
      run: async (page) => {
        await tabTo(page, page.getByRole('button', { name: 'Execute', exact: true }).first());
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.activeElement?.textContent?.trim() === 'Executed');
        assert.equal(await focusedText(page), 'Executed', 'focus stays on the card that was executed');
      },
    },
    {
      name: 'open a paper trade',
      run: async (page) => {
        await openByKeyboard(page, 'Paper');
        // Balance and trades arrive together: once the balance shows, the counts are final.
        await page.getByText('Virtual Balance').waitFor();
        const openTab = page.getByRole('tab', { name: /^Open \(/ });
        const before = Number(/\((\d+)\)/.exec((await openTab.textContent()) ?? '')?.[1]);
        await tabTo(page, page.getByRole('button', { name: '+ Paper' }).first());
        await page.keyboard.press('Enter');
        await expectText(openTab, `Open (${before + 1})`);
      },
    },
    {
      name: 'save settings',
      run: async (page) => {
        await openByKeyboard(page, 'Settings');
        const autoTrade = page.getByRole('checkbox', { name: 'Enable Auto-Trade' });
        await tabTo(page, autoTrade);
        await page.keyboard.press('Space');
        assert.equal(await autoTrade.isChecked(), true);
        await tabTo(page, page.getByRole('button', { name: 'Save Settings' }));
        await page.keyboard.press('Enter');
        await expectText(page.locator('.save-btn'), '✓ Saved!');
      },
    },
  ];

  it('signs in with the keyboard alone and lands on the page heading', async () => {
    const { page, workspace } = await suite.openApp();
    await page.getByLabel('Email', { exact: true }).waitFor();
    await tabTo(page, page.getByLabel('Email', { exact: true }));
    await page.keyboard.type(ACCOUNT.email);
    await page.keyboard.press('Tab');
    await page.keyboard.type(ACCOUNT.password);
    await page.keyboard.press('Enter');
    await workspace.frame.waitFor();
    await page.waitForFunction(() => document.activeElement?.getAttribute('role') === 'heading');
    assert.equal(await focusedText(page), 'Dashboard');
  });

  for (const journey of journeys) {
    it(`keyboard journey: ${journey.name}`, async () => {
      const { page } = await suite.signIn();
      await journey.run(page);
    });
  }

  itKeepsSecretsOffTheConsole(suite);
});
