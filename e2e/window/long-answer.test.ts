// A long text in an answer, read by the real window's own script engine rather than Chromium's.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { waitFor } from '../support/webdriver.ts';
import { ACCOUNT } from '../support/test-service.ts';
import { automationApp } from '../support/paths.ts';
import { signInThroughForm } from '../support/app-window.ts';
import { useWindowSuite } from '../support/window-suite.ts';

const PIECE = 'Cassure de résistance confirmée, volume en hausse. ';
const LONG_REASONING = PIECE.repeat(Math.ceil((5 * 2 ** 20) / PIECE.length));

const signal = (id: number, symbol: string, reasoning: string) => ({
  id,
  symbol,
  timeframe: '4h',
  signal_type: 'LONG',
  confidence: 0.8,
  entry_price: 182.4,
  stop_loss: 176.9,
  take_profit_1: 188,
  reasoning,
  created_at: '2024-03-01T14:05:00Z',
  is_executed: false,
});

describe('a long answer in the real window', () => {
  const suite = useWindowSuite();

  it('lists every signal of an answer whose reasoning runs to 5 MB', async () => {
    const answer = [
      signal(3, 'SOL/USDT', 'Short one'),
      signal(2, 'BTC/USDT', LONG_REASONING),
      signal(1, 'XAU/USD', ''),
    ];
    await suite.service.script({ method: 'GET', path: '/api/signals/latest?limit=50', body: answer, sticky: true });
    const session = await suite.driver.newSession(automationApp);
    try {
      await signInThroughForm(session, ACCOUNT.email, ACCOUNT.password);

      const count = () =>
        session.execute<string | null>('return document.querySelector(".sidebar-signals-count")?.textContent ?? null;');
      await waitFor(
        async () => ((await count()) === '3 signals loaded' ? true : undefined),
        '"3 signals loaded"',
        30000,
      ).catch(async (error: Error) =>
        assert.fail(`${error.message}; the sidebar reads ${JSON.stringify(await count())}`),
      );
      const cards = await session.execute<{ symbol: string; reasoning: number }[]>(
        `return [...document.querySelectorAll(".signal-item")].map((card) => ({
          symbol: card.querySelector(".signal-symbol").textContent,
          reasoning: card.querySelector(".signal-reasoning")?.textContent.length ?? 0,
        }));`,
      );
      assert.deepEqual(cards, [
        { symbol: 'SOL/USDT', reasoning: 'Short one'.length },
        { symbol: 'BTC/USDT', reasoning: LONG_REASONING.length },
        { symbol: 'XAU/USD', reasoning: 0 },
      ]);
    } finally {
      await session.close();
    }
  });
});
