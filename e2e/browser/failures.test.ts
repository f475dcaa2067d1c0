// What the trader reads when the service fails: every view loaded on a page visit tells a failed
// load from an empty one and recovers on Retry; every action says beside its control why it
// failed; one banner says that the service cannot be reached while it cannot.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { BrowserContext, Locator, Page, Route } from 'playwright-core';
import { axeViolations, itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { expectText, Workspace } from '../support/pages.ts';
import type { TestService } from '../support/test-service.ts';

/** A view that loads its own data when its page is shown. */
interface LoadedView {
  page: string;
  heading: string;
  /** The view's box: its failure line stands inside it. */
  root: string;
  endpoints: string[];
  /** Shows once the view has its data again. */
  loaded: string;
}

const VIEWS: LoadedView[] = [
  {
    page: 'Markets',
    heading: 'Macro Calendar',
    root: '.macro-panel',
    endpoints: ['/api/analytics/macro'],
    loaded: '.macro-day, .empty-hint',
  },
  {
    page: 'Markets',
    heading: 'News Sentiment',
    root: '.news-panel',
    endpoints: ['/api/analytics/news'],
    loaded: '.news-card',
  },
  {
    page: 'Markets',
    heading: 'Smart Money Tracker',
    root: '.sm-panel',
    endpoints: ['/api/analytics/smart-money'],
    loaded: '[role=tab]',
  },
  {
    page: 'Markets',
    heading: 'On-Chain Data',
    root: '.onchain-panel',
    endpoints: ['/api/analytics/onchain'],
    loaded: '.onchain-section',
  },
  {
    page: 'Markets',
    heading: 'African Stock Exchanges',
    root: '.african-list',
    endpoints: ['/api/analytics/african'],
    loaded: '.african-card',
  },
  {
    page: 'Markets',
    heading: 'Commodities & Metals',
    root: '.commodities-section',
    endpoints: ['/api/analytics/commodities'],
    loaded: '.commodity-card',
  },
  {
    page: 'Paper',
    heading: 'Paper Trading',
    root: '.paper-panel',
    endpoints: ['/api/paper/balance', '/api/paper/trades'],
    loaded: '.paper-metric',
  },
  {
    page: 'Settings',
    heading: 'Price Alerts',
    root: '.alerts-panel',
    endpoints: ['/api/alerts/'],
    loaded: '.alert-row',
  },
];

/** A request to fail: its method and its path without the query. */
type Target = { method: string; path: string };

interface Failure {
  name: string;
  /** Makes every target fail this way until `lift` is called. */
  arrange(targets: Target[], context: BrowserContext, service: TestService): Promise<() => Promise<unknown>>;
}

/**
 * Routes the targets to `handle`; requests of other methods on those paths go on to the service.
 * The routes hold no connection to the service, so held requests do not use up the browser's six.
 */
async function intercept(
  targets: Target[],
  context: BrowserContext,
  handle: (route: Route) => unknown,
): Promise<() => Promise<unknown>> {
  const matches = (url: URL) => targets.some((t) => t.path === url.pathname);
  await context.route(matches, (route) =>
    targets.some((t) => t.method === route.request().method()) ? handle(route) : route.continue(),
  );
  return () => context.unroute(matches);
}

/** The service is unreachable for these requests: the connection is refused. */
const refuseConnections = (targets: Target[], context: BrowserContext) =>
  intercept(targets, context, (route) => route.abort('connectionrefused'));

async function scriptAll(service: TestService, targets: Target[], answer: object): Promise<() => Promise<unknown>> {
  for (const target of targets) await service.script({ ...target, sticky: true, ...answer });
  return () => service.clearScripts();
}

/** The client gives up after 15 s. */
const TIMED_OUT_WAIT_MS = 25_000;

const LOAD_FAILURES: (Failure & { says: string })[] = [
  {
    name: 'a refused connection',
    says: "Couldn't load — the service could not be reached.",
    arrange: (targets, context) => refuseConnections(targets, context),
  },
  {
    name: 'a 500 with an HTML page',
    says: "Couldn't load — the service failed (error 500).",
    arrange: (targets, _, service) =>
      scriptAll(service, targets, {
        status: 500,
        text: '<!DOCTYPE html><html><body><h1>500 Internal Server Error</h1></body></html>',
        contentType: 'text/html',
      }),
  },
  {
    // Held for good, so the request's own time-out ends it, as with any answer slower than that.
    name: 'no answer',
    says: "Couldn't load — the service did not answer in time.",
    arrange: (targets, context) => intercept(targets, context, () => {}),
  },
];

const BANNER = /^The signal service can't be reached \(since \d\d:\d\d\) — still trying\.$/;

async function expectBanner(page: Page): Promise<void> {
  const banner = page.locator('.service-banner');
  await banner.waitFor();
  assert.match((await banner.textContent()) ?? '', BANNER);
  assert.equal(await page.locator('.service-banner').count(), 1, 'one banner');
}

describe('failures', () => {
  const suite = useBrowserSuite();

  for (const failure of LOAD_FAILURES) {
    it(`after ${failure.name}, every view loaded on a page visit says so and recovers on Retry`, async () => {
      const session = await suite.signIn();
      const context = session.page.context();
      const targets = VIEWS.flatMap((view) => view.endpoints.map((path) => ({ method: 'GET', path })));
      const lift = await failure.arrange(targets, context, suite.service);

      // One tab per page, so that the requests of every page wait out the time-out together.
      const tabs = new Map<string, Page>();
      for (const pageName of new Set(VIEWS.map((view) => view.page))) {
        let tab = session.page;
        if (tabs.size > 0) {
          tab = await context.newPage();
          suite.console.watch(tab);
          await tab.goto(`${suite.origin}/`);
        }
        await new Workspace(tab).open(pageName);
        tabs.set(pageName, tab);
      }

      const viewIn = (view: LoadedView) => tabs.get(view.page)!.locator(view.root);
      for (const view of VIEWS) {
        const root = viewIn(view);
        await expectText(root.locator('.request-failure > span'), failure.says, TIMED_OUT_WAIT_MS);
        await root.getByRole('heading', { name: view.heading, exact: true }).waitFor();
        assert.equal(await root.locator(view.loaded).count(), 0, `${view.heading} shows no data`);
      }
      assert.equal(await tabs.get('Paper')!.getByRole('tab').count(), 0, 'no trade tabs counting 0');
      assert.equal(await tabs.get('Settings')!.getByText('No alerts yet.').count(), 0, 'no empty alert list');
      // Requests that succeed on the other pages (the settings page's own) take it away again.
      const markets = tabs.get('Markets')!;
      await markets.bringToFront();
      await expectBanner(markets);
      assert.deepEqual(await axeViolations(markets), [], 'axe on the failed markets page');

      await lift();
      // A tab behind the others draws no frames, and a click waits for one.
      for (const view of VIEWS) {
        await tabs.get(view.page)!.bringToFront();
        await viewIn(view).getByRole('button', { name: 'Retry' }).click();
      }
      for (const view of VIEWS) {
        const root = viewIn(view);
        await root.locator(view.loaded).first().waitFor();
        assert.equal(await root.locator('.request-failure').count(), 0, `${view.heading} failure line gone`);
      }
      for (const tab of tabs.values()) await tab.locator('.service-banner').waitFor({ state: 'detached' });
      assert.equal(await markets.locator('.service-banner-region').textContent(), '');
    });
  }

  it('every action says beside its control why it failed, refused with a detail or unreachable', async () => {
    const { page, workspace, token, latest } = await suite.signIn();
    const signals = await suite.service.api<{ id: number; signal_type: string }[]>('/signals/latest?limit=50', token);
    const offered = signals.find((s) => s.signal_type !== 'NEUTRAL')!;
    const trades = await suite.service.api<{ id: number; status: string }[]>('/paper/trades', token);
    const openTrade = trades.find((t) => t.status === 'OPEN')!;
    const alertRow = (symbol: string) => page.locator('.alert-row').filter({ hasText: symbol });
    const near = (selector: string) => page.locator(selector);

    const actions: {
      name: string;
      page: string;
      target: Target;
      press: () => Promise<unknown>;
      said: Locator;
      lead: string;
      /** What stays as typed after the failure. */
      kept?: [Locator, string];
    }[] = [
      {
        name: 'Execute',
        page: 'Dashboard',
        target: { method: 'POST', path: `/api/signals/${latest[0]!.id}/execute` },
        press: () => workspace.card(0).executeButton.click(),
        said: workspace.card(0).root.locator('.action-failure'),
        lead: 'Not executed',
      },
      {
        name: 'Refresh',
        page: 'Dashboard',
        target: { method: 'GET', path: '/api/analytics/rankings' },
        press: () => workspace.refreshButton.click(),
        said: near('.main-body .panel-header .action-failure'),
        lead: "Couldn't refresh",
      },
      {
        name: 'confluence',
        page: 'Signals',
        target: { method: 'GET', path: '/api/analytics/confluence' },
        press: () => page.getByRole('button', { name: '⚡ Run Confluence Analysis' }).click(),
        said: near('.conf-panel > .action-failure'),
        lead: 'Confluence analysis failed',
      },
      {
        name: 'backtest',
        page: 'Analytics',
        target: { method: 'GET', path: '/api/analytics/backtest' },
        press: () => page.getByRole('button', { name: '▶ Run Backtest' }).click(),
        said: near('.bt-controls .action-failure'),
        lead: 'Backtest failed',
      },
      {
        name: '+ Paper',
        page: 'Paper',
        target: { method: 'POST', path: `/api/paper/from-signal/${offered.id}` },
        press: () => page.locator('.paper-sig-row').first().getByRole('button', { name: '+ Paper' }).click(),
        said: near('.paper-sig-row').first().locator('.action-failure'),
        lead: 'Not opened',
      },
      {
        name: 'paper close',
        page: 'Paper',
        target: { method: 'POST', path: `/api/paper/${openTrade.id}/close` },
        press: async () => {
          page.once('dialog', (dialog) => void dialog.accept('123.5'));
          await page.locator('.sm-table tbody tr').first().getByRole('button', { name: 'Close' }).click();
        },
        said: near('.sm-table tbody tr').first().locator('.action-failure'),
        lead: 'Not closed',
      },
      {
        name: 'Save',
        page: 'Settings',
        target: { method: 'PUT', path: '/api/users/me' },
        press: () => page.getByRole('button', { name: 'Save Settings' }).click(),
        said: near('.settings-page > .action-failure'),
        lead: 'Not saved',
      },
      {
        name: 'analysis trigger',
        page: 'Settings',
        target: { method: 'POST', path: '/api/signals/trigger/now' },
        press: () => page.getByRole('button', { name: '⚡ Generate Signals Now' }).click(),
        said: near('.trigger-msg.err'),
        lead: '✗ Error triggering analysis',
      },
      {
        name: 'watchlist edit',
        page: 'Settings',
        target: { method: 'PUT', path: '/api/users/watchlists/1' },
        press: async () => {
          await page.getByPlaceholder('e.g. SOL/USDT or XAU/USD').fill('ADA/USDT');
          await page.locator('.add-symbol-row').getByRole('button', { name: 'Add' }).click();
        },
        said: near('.add-symbol-row .action-failure'),
        lead: 'Watchlist not changed',
        kept: [page.getByPlaceholder('e.g. SOL/USDT or XAU/USD'), 'ADA/USDT'],
      },
      {
        name: 'alert add',
        page: 'Settings',
        target: { method: 'POST', path: '/api/alerts/' },
        press: async () => {
          await page.getByPlaceholder('Target price').fill('71000');
          await page.locator('.alert-create').getByRole('button', { name: 'Add' }).click();
        },
        said: near('.alert-create .action-failure'),
        lead: 'Alert not added',
        kept: [page.getByPlaceholder('Target price'), '71000'],
      },
      {
        name: 'alert pause',
        page: 'Settings',
        target: { method: 'PATCH', path: '/api/alerts/2/toggle' },
        press: () => alertRow('ETH/USDT').getByRole('button', { name: 'Pause' }).click(),
        said: alertRow('ETH/USDT').locator('.action-failure'),
        lead: 'Not changed',
      },
      {
        name: 'alert delete',
        page: 'Settings',
        target: { method: 'DELETE', path: '/api/alerts/3' },
        press: () => alertRow('XAU/USD').getByRole('button', { name: '✕' }).click(),
        said: alertRow('XAU/USD').locator('.action-failure'),
        lead: 'Not changed',
      },
    ];

    const DETAIL = 'Quota atteint — réessayez après 15:30';
    const failures: (Failure & { message: (lead: string) => string })[] = [
      {
        name: 'refused with a detail',
        message: (lead) => (lead.startsWith('✗') ? `✗ ${DETAIL}` : DETAIL),
        arrange: (targets, _, service) => scriptAll(service, targets, { status: 409, body: { detail: DETAIL } }),
      },
      {
        name: 'unreachable',
        message: (lead) => `${lead} — the service could not be reached.`,
        arrange: (targets, context) => refuseConnections(targets, context),
      },
    ];

    const wrong: string[] = [];
    for (const action of actions) {
      for (const failure of failures) {
        const lift = await failure.arrange([action.target], page.context(), suite.service);
        try {
          await workspace.open(action.page);
          await page.locator('.panel-loading, .settings-loading').first().waitFor({ state: 'detached' });
          await action.press();
          const expected = failure.message(action.lead);
          await expectText(action.said, expected).catch(async () =>
            wrong.push(`${action.name}, ${failure.name}: saw ${JSON.stringify(await action.said.allTextContents())}`),
          );
          if (action.kept && (await action.kept[0].inputValue()) !== action.kept[1])
            wrong.push(`${action.name}, ${failure.name}: the typed value is gone`);
        } finally {
          await lift();
        }
      }
    }
    assert.deepEqual(wrong, []);
  });

  itKeepsSecretsOffTheConsole(suite);
});
