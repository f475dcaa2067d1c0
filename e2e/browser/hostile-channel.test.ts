// The live channel under a hostile or broken service: garbage, huge frames, repeats, drops and
// refusals leave the workspace standing, add no card twice and run nothing that arrives.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { itKeepsSecretsOffTheConsole, useBrowserSuite, type BrowserSuite } from '../support/browser-suite.ts';
import { Hostility, PAYLOAD } from '../support/hostile.ts';
import { expectText, type Workspace } from '../support/pages.ts';
import { ACCOUNT } from '../support/test-service.ts';
import { PaperPage } from '../support/trading-pages.ts';
import { waitFor } from '../support/webdriver.ts';

const RECONNECT_WAIT_MS = 15_000;
const user = ACCOUNT.userId;

let nextId = 700_000;

function signal(overrides: Record<string, unknown> = {}) {
  return {
    id: nextId++,
    symbol: 'ETH/USDT',
    timeframe: '1h',
    signal_type: 'LONG',
    confidence: 0.7,
    entry_price: 3100,
    stop_loss: 3000,
    take_profit_1: 3200,
    reasoning: 'Pushed by the hostile channel test',
    created_at: new Date().toISOString(),
    is_executed: false,
    ...overrides,
  };
}

const frame = (data: unknown) => JSON.stringify({ type: 'new_signal', data });

interface ChannelCase {
  name: string;
  /** Does it to the channel; gives how many cards it should add. */
  act(suite: BrowserSuite, workspace: Workspace): Promise<number>;
}

const pushAll = async (suite: BrowserSuite, texts: string[]) => {
  for (const text of texts) await suite.service.pushText(user, text);
};

const CASES: ChannelCase[] = [
  {
    name: 'garbage frames',
    async act(suite) {
      await pushAll(suite, [
        'not json {',
        '',
        '\u0000\uffff',
        '[]',
        'null',
        '42',
        '"new_signal"',
        '{"type": "new_signal"',
        '{"type": "other", "data": {}}',
      ]);
      return 0;
    },
  },
  {
    name: 'signal messages whose data is not a record',
    async act(suite) {
      await pushAll(suite, ['{"type": "new_signal"}', frame(null), frame('x'), frame([]), frame(7)]);
      return 0;
    },
  },
  {
    name: 'a signal with markup and script in every text',
    async act(suite) {
      const texts = Object.fromEntries(
        ['symbol', 'timeframe', 'signal_type', 'reasoning', 'created_at'].map((k) => [k, PAYLOAD]),
      );
      await suite.service.pushText(user, frame(signal(texts)));
      return 1;
    },
  },
  {
    name: 'a 1 MB frame',
    async act(suite) {
      await suite.service.pushText(user, frame(signal({ reasoning: 'lorem ipsum '.repeat(2 ** 20 / 12) })));
      return 1;
    },
  },
  {
    name: 'the same id twice',
    async act(suite) {
      const twice = signal();
      await pushAll(suite, [frame(twice), frame({ ...twice, symbol: 'DUP/USDT' })]);
      return 1;
    },
  },
  {
    name: 'a pushed id that reads as a path',
    async act(suite, workspace) {
      const id = '1/../../paper/from-signal/7?size_usdt=1000000#';
      const segment = encodeURIComponent(id);
      await suite.service.pushText(user, frame(signal({ id, symbol: 'PATH/USDT' })));
      await expectText(workspace.card(0).symbol, 'PATH/USDT');
      const since = (await suite.service.log()).requests.length;

      await workspace.card(0).executeButton.click();
      await workspace.open('Paper');
      await new PaperPage(workspace.page).offerButton(0).click();

      const posts = await waitFor(
        async () => {
          const sent = (await suite.service.log()).requests.slice(since).filter((r) => r.method === 'POST');
          return sent.length >= 2 ? sent.map((r) => r.path) : undefined;
        },
        'the execute and paper requests',
        5000,
      );
      assert.deepEqual(posts.sort(), [
        `/api/paper/from-signal/${segment}?size_usdt=100`,
        `/api/signals/${segment}/execute`,
      ]);
      await workspace.open('Dashboard');
      return 1;
    },
  },
  {
    // Each reopen catches up; merged by id, that adds nothing and keeps what was pushed by hand.
    name: 'accept-then-close three times over',
    async act(suite, workspace) {
      for (let round = 0; round < 3; round++) {
        await suite.service.drop(user, { mode: round % 2 ? 'terminate' : 'close' });
        await workspace.expectOffline();
        await workspace.expectLive(RECONNECT_WAIT_MS);
      }
      return 0;
    },
  },
  {
    name: 'a refused channel',
    async act(suite, workspace) {
      await suite.service.drop(user, { refuseMs: 3000 });
      await workspace.expectOffline();
      await workspace.expectLive(RECONNECT_WAIT_MS);
      return 0;
    },
  },
];

describe('a hostile live channel', () => {
  const suite = useBrowserSuite();

  it('leaves the workspace standing, adds each signal once and runs nothing it carries', async () => {
    const { page, workspace, latest } = await suite.signIn();
    const hostility = new Hostility(suite, page);
    let shown = latest.length;
    const failures: string[] = [];

    for (const channelCase of CASES) {
      const mark = hostility.since();
      try {
        const added = await channelCase.act(suite, workspace);
        // Frames are handled in order: once this one shows, everything before it has been handled.
        const sentinel = signal({ symbol: 'SENTINEL/USDT' });
        assert.equal(await suite.service.pushText(user, frame(sentinel)), 1, 'the channel is open');
        shown += added + 1;
        await expectText(workspace.card(0).symbol, 'SENTINEL/USDT');
        await workspace.expectSignalCount(shown);
        await workspace.open('Settings');
        await expectText(workspace.title, 'Settings');
        await workspace.open('Dashboard');
        const faults = await hostility.faults(mark);
        if (faults.length > 0) failures.push(`${channelCase.name}: ${faults.join('; ')}`);
      } catch (error) {
        failures.push(`${channelCase.name}: ${(error as Error).message.split('\n')[0]}`);
        // Counted on from what the list holds now, so that one failure does not fail every later case.
        shown = Number(/\d+/.exec((await workspace.sidebarCount.textContent()) ?? '')?.[0] ?? shown);
      }
    }
    assert.equal(await workspace.cards.filter({ hasText: 'DUP/USDT' }).count(), 0, 'no card for the repeated id');
    assert.deepEqual(failures, []);
  });

  itKeepsSecretsOffTheConsole(suite);
});
