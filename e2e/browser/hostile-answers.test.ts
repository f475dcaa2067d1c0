// Every answer the pages ask for, made hostile in every way we know of: the frame stays, nothing
// throws uncaught, nothing injected runs, and the user can still move on to another page.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { HOSTILE_ANSWERS, Hostility, type HostileAnswer } from '../support/hostile.ts';
import { expectText } from '../support/pages.ts';
import { waitFor } from '../support/webdriver.ts';

interface Endpoint {
  method: string;
  /** Scripted for any query. */
  path: string;
  /** The answer the hostile one is made from: the service's own, read under /api, or a sample. */
  real: { read: string } | { sample: unknown };
}

/** A page to open and, on it, a button to press. */
type Step = [label: string, press?: string];

interface PageGroup {
  name: string;
  endpoints: Endpoint[];
  /** Makes the app ask for the endpoints and shows every page that reads their answers. */
  steps: Step[];
  /** A page to move on to afterwards, with its title. */
  next: [label: string, title: string];
  /** Must still be on the page once the answers are in. */
  keeps?: string;
  /** The frame keeps these answers for every page: the first step, unscripted, brings the real ones back. */
  shared?: true;
}

const endpoint = (read: string): Endpoint => ({ method: 'GET', path: `/api${read.split('?')[0]}`, real: { read } });

const TO_DASHBOARD: PageGroup['next'] = ['Dashboard', 'Dashboard'];

const GROUPS: PageGroup[] = [
  {
    name: 'the shared data (dashboard, signals, analytics and paper pages)',
    endpoints: [
      endpoint('/signals/latest?limit=50'),
      endpoint('/analytics/rankings?limit=10'),
      endpoint('/analytics/performance'),
    ],
    steps: [['Dashboard', '↺ Refresh'], ['Signals'], ['Analytics'], ['Paper']],
    next: ['Settings', 'Settings'],
    shared: true,
  },
  {
    name: 'the markets page',
    endpoints: [
      endpoint('/analytics/macro'),
      endpoint('/analytics/news?symbols=BTC/USDT,ETH/USDT,XAU/USD'),
      endpoint('/analytics/smart-money'),
      endpoint('/analytics/onchain'),
      endpoint('/analytics/african'),
      endpoint('/analytics/commodities'),
    ],
    steps: [['Markets']],
    next: TO_DASHBOARD,
  },
  {
    name: 'the confluence panel',
    endpoints: [endpoint('/analytics/confluence?symbols=BTC/USDT,ETH/USDT,XAU/USD')],
    steps: [['Signals', '⚡ Run Confluence Analysis']],
    next: TO_DASHBOARD,
  },
  {
    name: 'the backtest panel',
    endpoints: [endpoint('/analytics/backtest?symbol=BTC/USDT&timeframe=4h&days=30')],
    steps: [['Analytics', '▶ Run Backtest']],
    next: TO_DASHBOARD,
  },
  {
    name: 'the paper trading page',
    endpoints: [endpoint('/paper/balance'), endpoint('/paper/trades')],
    steps: [['Paper']],
    next: TO_DASHBOARD,
  },
  {
    name: 'the settings page',
    endpoints: [endpoint('/users/me'), endpoint('/users/watchlists'), endpoint('/alerts/')],
    steps: [['Settings']],
    next: TO_DASHBOARD,
  },
  {
    name: 'the settings page actions',
    endpoints: [
      {
        method: 'POST',
        path: '/api/signals/trigger/now',
        real: { sample: { message: 'Analysis complete', signals_generated: 0 } },
      },
      {
        method: 'PUT',
        path: '/api/users/watchlists/1',
        real: { sample: { id: 1, name: 'Main', symbols: ['BTC/USDT', 'BNB/USDT'] } },
      },
    ],
    steps: [
      ['Settings', '⚡ Generate Signals Now'],
      ['Settings', '+ BNB/USDT'],
    ],
    next: TO_DASHBOARD,
    keeps: '.quick-symbols',
  },
];

/** Anything still waiting for its answer: a loading note, a spinner or the busy refresh button. */
const BUSY = '.panel-loading, .settings-loading, .spinner-sm, .refresh-btn:disabled';
const WAIT_MS = 5_000;
/** Drawing 10,000 table rows takes seconds on a loaded machine; this is not a timing test. */
const HEAVY_WAIT_MS = 60_000;

describe('hostile answers', () => {
  const suite = useBrowserSuite();

  for (const group of GROUPS) {
    it(`${group.name} comes through every hostile answer`, async () => {
      const session = await suite.signIn();
      const { page, workspace, token } = session;
      const hostility = new Hostility(suite, page);
      const real = await Promise.all(
        group.endpoints.map(({ real }) => ('read' in real ? suite.service.api(real.read, token) : real.sample)),
      );
      const failures: string[] = [];
      const settle = () =>
        waitFor(
          async () => (await page.locator(BUSY).count()) === 0 || undefined,
          'the answers to be shown',
          HEAVY_WAIT_MS,
        );

      const attempt = async (hostile: HostileAnswer) => {
        const seen = new Set<string>();
        let mark = hostility.since();
        const check = async (where: string) => {
          for (const fault of await hostility.faults(mark)) seen.add(`${where}: ${fault}`);
          mark = hostility.since();
        };
        await workspace.open(group.next[0]);
        for (const [i, e] of group.endpoints.entries()) {
          await suite.service.script({ method: e.method, path: e.path, sticky: true, ...hostile.answer(real[i]) });
        }
        const sent = (await suite.service.log()).requests.length;
        const answered = Promise.all(
          group.endpoints.map((e) =>
            page.waitForResponse((r) => r.request().method() === e.method && new URL(r.url()).pathname === e.path, {
              timeout: HEAVY_WAIT_MS,
            }),
          ),
        );
        // Not awaited when the answers are slow.
        answered.catch(() => {});

        for (const [label, button] of group.steps) {
          await workspace.open(label);
          if (button) await page.getByRole('button', { name: button, exact: true }).click();
          // A slow answer is not waited for: the user goes on while it is on its way.
          if (!hostile.slow) await settle();
          await check(label);
        }
        if (hostile.slow) {
          await waitFor(
            async () => {
              const paths = (await suite.service.log()).requests.slice(sent).map((r) => r.path.split('?')[0]);
              return group.endpoints.every((e) => paths.includes(e.path)) || undefined;
            },
            'a request to every endpoint of the group',
            WAIT_MS,
          );
        } else {
          await answered;
          await settle();
          await check('once answered');
          if (group.keeps && (await page.locator(group.keeps).count()) === 0) seen.add(`${group.keeps} is gone`);
        }

        const [label, title] = group.next;
        await workspace.open(label);
        await expectText(workspace.title, title);
        await check(label);
        if (hostile.slow) {
          await workspace.open(group.steps[0]![0]);
          await check(`${label} and back`);
        }
        if (seen.size > 0) failures.push(`${hostile.name}: ${[...seen].join('; ')}`);
      };

      for (const hostile of HOSTILE_ANSWERS) {
        page.setDefaultTimeout(hostile.heavy ? HEAVY_WAIT_MS : WAIT_MS);
        try {
          await attempt(hostile);
        } catch (error) {
          failures.push(`${hostile.name}: ${(error as Error).message.split('\n').slice(0, 8).join(' | ')}`);
        } finally {
          await suite.service.clearScripts();
        }
        if (group.shared && !hostile.slow) {
          page.setDefaultTimeout(HEAVY_WAIT_MS);
          const [label, button] = group.steps[0]!;
          await workspace.open(label);
          await page.getByRole('button', { name: button, exact: true }).click();
          await settle();
        }
      }
      assert.deepEqual(failures, []);
    });
  }

  itKeepsSecretsOffTheConsole(suite);
});
