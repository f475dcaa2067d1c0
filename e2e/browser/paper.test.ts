// Paper trading: opening a simulated trade from a signal and closing it at the price typed in the prompt.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import type { Dialog, Page } from 'playwright-core';
import { itKeepsSecretsOffTheConsole, useBrowserSuite } from '../support/browser-suite.ts';
import { expectText } from '../support/pages.ts';
import { artifact } from '../support/paths.ts';
import { pageRequests, PaperPage, routes } from '../support/trading-pages.ts';
import type { TestService } from '../support/test-service.ts';

interface Signal {
  id: number;
  symbol: string;
  timeframe: string;
  signal_type: string;
  confidence: number;
  entry_price: number;
  stop_loss: number;
  take_profit_1: number;
}

interface Trade {
  id: number;
  signal_id: number;
  status: string;
  pnl_pct: number | null;
}

interface PromptSeen {
  message: string;
  defaultValue: string;
}

/** Answers the page's next prompt with the text, or cancels it for null; tells what the prompt asked. */
function answerNextPrompt(page: Page, answer: string | null): Promise<PromptSeen> {
  return new Promise((resolve, reject) => {
    page.once('dialog', (dialog) => {
      const seen = {
        message: dialog.type() === 'prompt' ? dialog.message() : `not a prompt: ${dialog.type()}`,
        defaultValue: dialog.defaultValue(),
      };
      (answer === null ? dialog.dismiss() : dialog.accept(answer)).then(() => resolve(seen), reject);
    });
  });
}

/** Answers the next prompt with the text and accepts the alert that refuses it; tells what the alert said. */
function answerRefused(page: Page, answer: string): Promise<string> {
  return new Promise((resolve, reject) => {
    // Listening before the prompt is answered: an alert nobody listens for is dismissed unseen.
    const onDialog = (dialog: Dialog) => {
      if (dialog.type() === 'prompt') {
        dialog.accept(answer).catch(reject);
        return;
      }
      page.off('dialog', onDialog);
      const said = dialog.type() === 'alert' ? dialog.message() : `not an alert: ${dialog.type()}`;
      dialog.accept().then(() => resolve(said), reject);
    };
    page.on('dialog', onDialog);
  });
}

async function tradeCounts(
  service: TestService,
  token: string,
): Promise<{ open: number; closed: number; trades: Trade[] }> {
  const trades = await service.api<Trade[]>('/paper/trades', token);
  const open = trades.filter((t) => t.status === 'OPEN').length;
  return { open, closed: trades.length - open, trades };
}

const price4 = (v: number) => v.toFixed(4);

describe('paper trading', () => {
  const suite = useBrowserSuite();

  it('a trader opens a paper trade from the newest directional signal and closes it at the price typed in the prompt', async () => {
    const { page, workspace, token } = await suite.signIn();
    const offered = (await suite.service.api<Signal[]>('/signals/latest?limit=50', token))
      .filter((s) => s.signal_type !== 'NEUTRAL')
      .slice(0, 5);
    const before = await tradeCounts(suite.service, token);
    const paper = new PaperPage(page);

    await workspace.open('Paper');

    await expectText(paper.tab('Open'), `Open (${before.open})`);
    await expectText(paper.metric('Trades'), `${before.open} open · ${before.closed} closed`);
    assert.deepEqual(
      await paper.offerTexts(),
      offered.map((s) => [
        s.signal_type,
        s.symbol,
        `${s.timeframe} · ${Math.round(s.confidence * 100)}% conf`,
        '+ Paper',
      ]),
      'the five newest directional signals, newest first',
    );
    const signal = offered[0]!;

    await paper.offerButton(0).click();

    await expectText(paper.tab('Open'), `Open (${before.open + 1})`);
    await expectText(paper.metric('Trades'), `${before.open + 1} open · ${before.closed} closed`);
    const sent = await pageRequests(suite, '/api/paper/');
    const posts = sent.filter((r) => r.method === 'POST');
    assert.equal(posts.length, 1, 'one open request');
    const opened = posts[0]!;
    const reload = sent.slice(sent.indexOf(opened) + 1);
    assert.equal(opened.path, `/api/paper/from-signal/${signal.id}?size_usdt=100`);
    assert.equal(opened.body, 'null');
    assert.equal(opened.headers['content-type'], 'application/json');
    assert.equal(opened.headers.authorization, `Bearer ${token}`);
    assert.deepEqual(
      routes(reload).sort(),
      ['GET /api/paper/balance', 'GET /api/paper/trades'],
      'the panel reloads after the open',
    );
    assert.deepEqual((await paper.trades())[0], {
      Symbol: signal.symbol,
      Dir: signal.signal_type,
      Entry: price4(signal.entry_price),
      SL: price4(signal.stop_loss),
      TP1: price4(signal.take_profit_1),
      Action: 'Close',
    });
    await page.screenshot({ path: artifact('browser-paper.png') });

    const trade = (await tradeCounts(suite.service, token)).trades.find(
      (t) => t.signal_id === signal.id && t.status === 'OPEN',
    );
    assert.ok(trade, 'the service holds the new trade');
    const exit = Number((signal.entry_price * 1.02).toFixed(2));
    // Typed as a trader writes it, with thousands separated: 66,300.00.
    const typed = exit.toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 });
    const prompt = answerNextPrompt(page, typed);

    await paper.closeButton(0).click();

    assert.deepEqual(await prompt, {
      message: `Close ${signal.symbol} at what price?`,
      defaultValue: String(signal.entry_price),
    });
    await expectText(paper.tab('Closed'), `Closed (${before.closed + 1})`);
    await expectText(paper.tab('Open'), `Open (${before.open})`);
    const closes = (await pageRequests(suite, '/api/paper/')).filter((r) => r.path.endsWith('/close'));
    assert.deepEqual(routes(closes), [`POST /api/paper/${trade.id}/close`]);
    assert.equal(closes[0]!.body, JSON.stringify({ exit_price: exit, status: 'CLOSED' }));
    assert.equal(closes[0]!.headers['content-type'], 'application/json');

    await paper.tab('Closed').click();
    const pnl = (await tradeCounts(suite.service, token)).trades.find((t) => t.id === trade.id)!.pnl_pct!;
    assert.deepEqual((await paper.trades())[0], {
      Symbol: signal.symbol,
      Dir: signal.signal_type,
      Entry: price4(signal.entry_price),
      SL: price4(signal.stop_loss),
      TP1: price4(signal.take_profit_1),
      Exit: price4(exit),
      PnL: `${pnl >= 0 ? '+' : ''}${pnl.toFixed(2)}%`,
    });
  });

  it('a cancelled prompt sends nothing; an answer that is no positive price is refused with its reason; 1,234.50 closes at 1234.5', async () => {
    const { page, workspace, token } = await suite.signIn();
    const before = await tradeCounts(suite.service, token);
    assert.ok(before.open > 0, 'the demo account starts with an open trade');
    const paper = new PaperPage(page);
    await workspace.open('Paper');
    await expectText(paper.tab('Open'), `Open (${before.open})`);
    const trade = before.trades.find((t) => t.status === 'OPEN')!;

    const cancelled = answerNextPrompt(page, null);
    await paper.closeButton(0).click();
    await cancelled;
    const refusals: [string, string][] = [
      ['', 'Type the price to close at, such as 1234.5.'],
      ['0', 'A price must be above 0; "0" is not.'],
      ['-3', 'A price must be above 0; "-3" is not.'],
      ['abc', '"abc" is not a price: type a number such as 1234.5.'],
      ['1.5abc', '"1.5abc" is not a price: type a number such as 1234.5.'],
      ['1,234', '"1,234" could be 1234 or 1.234: type it without the comma.'],
    ];
    for (const [answer, reason] of refusals) {
      const refused = answerRefused(page, answer);
      await paper.closeButton(0).click();
      assert.equal(await refused, reason, `the answer ${JSON.stringify(answer)}`);
    }
    await expectText(paper.tab('Open'), `Open (${before.open})`);
    // The one close that goes out comes after every refused answer, so any of theirs would show before it.
    const prompt = answerNextPrompt(page, '1,234.50');
    await paper.closeButton(0).click();
    await prompt;

    await expectText(paper.tab('Open'), `Open (${before.open - 1})`);
    const closes = (await pageRequests(suite, '/api/paper/')).filter((r) => r.path.endsWith('/close'));
    assert.deepEqual(routes(closes), [`POST /api/paper/${trade.id}/close`]);
    assert.equal(closes[0]!.body, '{"exit_price":1234.5,"status":"CLOSED"}');
  });

  itKeepsSecretsOffTheConsole(suite);
});
