import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import type { TradingSignal as Signal } from '../src/data/signals.ts';
import { startTestService, type TestService } from './helpers.ts';

describe('the REST catalogue', () => {
  let service: TestService;
  let token: string;
  const get = async <T>(path: string): Promise<T> => {
    const res = await service.api(path, { token });
    assert.equal(res.status, 200, path);
    return (await res.json()) as T;
  };
  const send = (method: string, path: string, body?: unknown): Promise<Response> =>
    service.api(path, { method, token, body });

  before(async () => {
    service = await startTestService();
    token = await service.signIn();
  });
  after(() => service.close());

  test('every endpoint answers 2xx to a signed-in user', async () => {
    const [signal] = await get<Signal[]>('/signals/latest?limit=1');
    const calls: [string, string, unknown?][] = [
      ['GET', '/signals/latest?limit=50'],
      ['POST', `/signals/${signal!.id}/execute`],
      ['POST', '/signals/trigger'],
      ['GET', '/analytics/rankings?limit=10'],
      ['GET', '/analytics/performance'],
      ['GET', '/analytics/african'],
      ['GET', '/analytics/commodities'],
      ['GET', '/analytics/catalogue'],
      ['GET', '/analytics/smart-money'],
      ['GET', '/analytics/backtest?symbol=BTC%2FUSDT&timeframe=1h&days=90'],
      ['GET', '/analytics/news?symbols=BTC%2FUSDT,ETH%2FUSDT,SOL%2FUSDT,XAU%2FUSD,EUR%2FUSD'],
      ['GET', '/analytics/confluence?symbols=BTC%2FUSDT,ETH%2FUSDT,SOL%2FUSDT,XAU%2FUSD'],
      ['GET', '/analytics/onchain'],
      ['GET', '/analytics/macro'],
      ['GET', '/alerts/'],
      ['POST', '/alerts/', { symbol: 'SOL/USDT', condition: 'BELOW', target_price: 120 }],
      ['PATCH', '/alerts/1/toggle'],
      ['DELETE', '/alerts/2'],
      ['GET', '/paper/balance'],
      ['GET', '/paper/trades'],
      ['GET', '/paper/trades?status=OPEN'],
      ['GET', '/users/me'],
      ['PUT', '/users/me', { risk_per_trade: 0.01, notification_channels: [], auto_trade_enabled: false }],
      ['GET', '/users/watchlists'],
      ['PUT', '/users/watchlists/1', { name: 'Main', symbols: ['BTC/USDT'] }],
    ];
    for (const [method, path, body] of calls) {
      const res = await send(method, path, body);
      assert.ok(res.status >= 200 && res.status < 300, `${method} ${path} answered ${res.status}`);
    }
  });

  test('latest signals: newest first, limit and symbol honoured, numeric ids, levels on the right side of entry', async () => {
    const all = await get<Signal[]>('/signals/latest?limit=500');
    assert.ok(all.length >= 40);
    assert.equal((await get<Signal[]>('/signals/latest')).length, 20, 'default limit');
    assert.equal((await get<Signal[]>('/signals/latest?limit=3')).length, 3);
    for (let i = 1; i < all.length; i++) {
      assert.ok(all[i - 1]!.id > all[i]!.id && all[i - 1]!.created_at >= all[i]!.created_at, 'newest first');
    }
    const btc = await get<Signal[]>('/signals/latest?limit=500&symbol=BTC%2FUSDT');
    assert.ok(btc.length > 0 && btc.every((signal) => signal.symbol === 'BTC/USDT'));

    assert.ok(all.some((signal) => signal.signal_type === 'NEUTRAL'));
    for (const signal of all) {
      assert.equal(typeof signal.id, 'number');
      assert.ok(signal.confidence >= 0.55 && signal.confidence <= 0.95, `confidence ${signal.confidence}`);
      assert.match(signal.created_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z$/);
      assert.ok(['15m', '1h', '4h'].includes(signal.timeframe));
      if (signal.signal_type === 'NEUTRAL') continue;
      const side = signal.signal_type === 'LONG' ? 1 : -1;
      const levels = [signal.take_profit_1!, signal.take_profit_2!, signal.take_profit_3!];
      assert.ok(side * (signal.entry_price - signal.stop_loss!) > 0, `stop-loss side of ${signal.id}`);
      assert.ok(side * (levels[0]! - signal.entry_price) > 0, `TP1 side of ${signal.id}`);
      assert.ok(
        side * (levels[1]! - levels[0]!) > 0 && side * (levels[2]! - levels[1]!) > 0,
        `TP order of ${signal.id}`,
      );
    }

    for (const limit of ['0', '-1', 'ten'])
      assert.equal((await send('GET', `/signals/latest?limit=${limit}`)).status, 422, limit);
  });

  test('execute marks the signal executed; an unknown id is a 404', async () => {
    const target = (await get<Signal[]>('/signals/latest?limit=500')).find((signal) => !signal.is_executed)!;
    assert.equal((await send('POST', `/signals/${target.id}/execute`)).status, 200);
    const after = (await get<Signal[]>('/signals/latest?limit=500')).find((signal) => signal.id === target.id)!;
    assert.equal(after.is_executed, true);
    assert.equal((await send('POST', '/signals/999999/execute')).status, 404);
    assert.equal((await send('POST', '/signals/abc/execute')).status, 404);
  });

  test('rankings come under "rankings", best first, limited; performance has the four figures the view reads', async () => {
    const { rankings } = await get<{ rankings: Record<string, number>[] }>('/analytics/rankings?limit=4');
    assert.equal(rankings.length, 4);
    assert.ok(rankings.every((row, i) => i === 0 || rankings[i - 1]!.score! >= row.score!));
    for (const field of ['score', 'avg_profit_pct', 'win_rate', 'total_trades', 'sharpe_ratio'])
      assert.equal(typeof rankings[0]![field], 'number');
    const performance = await get<Record<string, number>>('/analytics/performance');
    for (const field of ['total_trades', 'win_rate', 'total_profit_pct', 'avg_profit_per_trade'])
      assert.equal(typeof performance[field], 'number');
  });

  test('news keeps the order asked for, with a numeric ticker key last in the JSON text', async () => {
    const res = await send('GET', '/analytics/news?symbols=XAU%2FUSD,BTC%2FUSDT');
    const text = await res.text();
    const positions = ['"XAU/USD"', '"BTC/USDT"', '"7203"'].map((key) => text.indexOf(`${key}:`));
    assert.ok(
      positions.every((position, i) => position >= 0 && (i === 0 || position > positions[i - 1]!)),
      text.slice(0, 200),
    );
    const record = (JSON.parse(text) as Record<string, Record<string, unknown>>)['BTC/USDT']!;
    assert.equal(typeof record.score, 'number');
    assert.ok(Array.isArray(record.headlines));
    assert.equal((await send('GET', '/analytics/news')).status, 422);
  });

  test("the panels' answers include the branches their views draw", async () => {
    const macro = await get<{ events: Record<string, { impact: string }[]>; risk_alert: boolean; high_impact: number }>(
      '/analytics/macro',
    );
    const days = Object.keys(macro.events);
    assert.ok(days.length > 0 && days.every((day) => /^\d{4}-\d\d-\d\d$/.test(day)));
    assert.deepEqual(days, [...days].sort(), 'days in calendar order');
    assert.ok(
      Object.values(macro.events).some((events) => events.every((event) => event.impact === 'Low')),
      'a low-impact-only day',
    );

    const smartMoney = await get<{ top_funds: { error?: string; holdings: unknown[] }[]; cot: object; whale: object }>(
      '/analytics/smart-money',
    );
    assert.ok(smartMoney.top_funds.some((fund) => typeof fund.error === 'string' && fund.error !== ''));
    assert.ok(smartMoney.top_funds.some((fund) => fund.holdings.length > 5));

    const african = await get<{ data: { error?: string; monthly_projection?: object; technical?: object }[] }>(
      '/analytics/african',
    );
    assert.ok(african.data.some((entry) => entry.error));
    assert.ok(african.data.some((entry) => !entry.error && entry.monthly_projection && entry.technical));

    const { commodities } = await get<{ commodities: { symbol: string; current_price: number }[] }>(
      '/analytics/commodities',
    );
    const iconTable = ['XAU/USD', 'XAG/USD', 'WTI/USD', 'NG/USD', 'XPT/USD', 'XPD/USD', 'CORN/USD', 'WHEAT/USD'];
    assert.ok(iconTable.every((symbol) => commodities.some((entry) => entry.symbol === symbol)));
    assert.ok(commodities.some((entry) => !iconTable.includes(entry.symbol)));

    const { confluence } = await get<{
      confluence: { strength: string; confluence_score: number; timeframes: object }[];
    }>('/analytics/confluence?symbols=BTC%2FUSDT,ETH%2FUSDT,SOL%2FUSDT,XAU%2FUSD');
    assert.deepEqual(confluence.map((entry) => entry.strength).sort(), ['CONFLICT', 'MODERATE', 'STRONG', 'WEAK']);
    assert.ok(confluence.every((entry) => Object.keys(entry.timeframes).join() === '1h,4h,1d'));
  });

  test('a backtest is stable for the same parameters and reports an error for a period it cannot cover', async () => {
    const path = '/analytics/backtest?symbol=ETH%2FUSDT&timeframe=4h&days=180';
    const first = await get<{
      equity_curve: number[];
      final_capital: number;
      total_trades: number;
      recent_trades: unknown[];
    }>(path);
    assert.deepEqual(await get(path), first);
    assert.equal(first.equity_curve.length, first.total_trades + 1);
    assert.equal(first.equity_curve.at(-1), first.final_capital);
    assert.ok(first.recent_trades.length <= 25);
    const failed = await get<{ error: string }>('/analytics/backtest?symbol=BTC%2FUSDT&timeframe=5m&days=180');
    assert.equal(typeof failed.error, 'string');
    assert.equal((await send('GET', '/analytics/backtest?symbol=BTC%2FUSDT&timeframe=2h&days=90')).status, 422);
  });

  test('paper trading: open from a directional signal, close at a price, balance follows', async () => {
    const signals = await get<Signal[]>('/signals/latest?limit=500');
    const long = signals.find((signal) => signal.signal_type === 'LONG')!;
    const neutral = signals.find((signal) => signal.signal_type === 'NEUTRAL')!;
    const before = await get<Record<string, number>>('/paper/balance');

    const opened = await send('POST', `/paper/from-signal/${long.id}?size_usdt=100`, null);
    assert.equal(opened.status, 201);
    const trade = (await opened.json()) as { id: number; status: string; entry_price: number; size_usdt: number };
    assert.deepEqual([trade.status, trade.entry_price, trade.size_usdt], ['OPEN', long.entry_price, 100]);
    assert.equal((await send('POST', `/paper/from-signal/${neutral.id}`, null)).status, 400);
    assert.equal((await send('POST', '/paper/from-signal/999999', null)).status, 404);

    for (const exit_price of [0, -5, 'x'])
      assert.equal((await send('POST', `/paper/${trade.id}/close`, { exit_price })).status, 422);
    const closed = await send('POST', `/paper/${trade.id}/close`, {
      exit_price: long.entry_price * 1.1,
      status: 'CLOSED',
    });
    const closedTrade = (await closed.json()) as { status: string; pnl_pct: number };
    assert.equal(closedTrade.status, 'CLOSED');
    assert.equal(closedTrade.pnl_pct, 10);
    assert.equal((await send('POST', `/paper/${trade.id}/close`, { exit_price: 1 })).status, 400, 'closed twice');

    const afterClose = await get<Record<string, number>>('/paper/balance');
    assert.equal(afterClose.closed_trades, before.closed_trades! + 1);
    assert.equal(afterClose.total_pnl_usdt, Math.round((before.total_pnl_usdt! + 10) * 100) / 100);
    const trades = await get<{ id: number; status: string }[]>('/paper/trades?status=CLOSED');
    assert.ok(
      trades.some((candidate) => candidate.id === trade.id) &&
        trades.every((candidate) => candidate.status === 'CLOSED'),
    );
  });

  test('alerts: create, toggle and delete change the list; bad input is refused', async () => {
    const created = await send('POST', '/alerts/', { symbol: 'ETH/USDT', condition: 'ABOVE', target_price: 0 });
    assert.equal(created.status, 201);
    const alert = (await created.json()) as { id: number; note: unknown; is_active: boolean; triggered: boolean };
    assert.deepEqual([alert.note, alert.is_active, alert.triggered], [null, true, false]);

    const toggled = (await (await send('PATCH', `/alerts/${alert.id}/toggle`)).json()) as { is_active: boolean };
    assert.equal(toggled.is_active, false);
    assert.equal((await send('DELETE', `/alerts/${alert.id}`)).status, 204);
    assert.ok(!(await get<{ id: number }[]>('/alerts/')).some((candidate) => candidate.id === alert.id));
    assert.equal((await send('PATCH', `/alerts/${alert.id}/toggle`)).status, 404);

    const bad: unknown[] = [
      { symbol: 'ETH/USDT', condition: 'SIDEWAYS', target_price: 1 },
      { symbol: 'ETH/USDT', condition: 'ABOVE', target_price: '1' },
      { symbol: '', condition: 'ABOVE', target_price: 1 },
      { symbol: 'ETH/USDT', condition: 'ABOVE', target_price: 1, note: 5 },
    ];
    for (const body of bad) assert.equal((await send('POST', '/alerts/', body)).status, 422, JSON.stringify(body));
  });

  test('profile: exchange credentials are taken but never kept or given back; watchlists are saved', async () => {
    const key = 'binance-key-AAAA1111';
    const secret = 'binance-secret-BBBB2222';
    const res = await send('PUT', '/users/me', {
      risk_per_trade: 0.015,
      notification_channels: ['telegram', 'email'],
      telegram_chat_id: '123456789',
      auto_trade_enabled: true,
      binance_api_key: key,
      binance_api_secret: secret,
    });
    assert.equal(res.status, 200);
    const answered = await res.text();
    const stored = await (await send('GET', '/users/me')).text();
    for (const text of [answered, stored]) {
      assert.ok(!text.includes(key) && !text.includes(secret), 'credentials echoed');
      const profile = JSON.parse(text) as Record<string, unknown>;
      assert.deepEqual(
        [
          profile.risk_per_trade,
          profile.notification_channels,
          profile.telegram_chat_id,
          profile.auto_trade_enabled,
          profile.has_binance_keys,
        ],
        [0.015, ['telegram', 'email'], '123456789', true, true],
      );
    }
    assert.equal(
      (await send('PUT', '/users/me', { risk_per_trade: null })).status,
      200,
      'null leaves the risk as it was',
    );
    assert.equal((await get<{ risk_per_trade: number }>('/users/me')).risk_per_trade, 0.015);
    assert.equal((await send('PUT', '/users/me', { notification_channels: ['sms'] })).status, 422);
    assert.equal((await send('PUT', '/users/me', { risk_per_trade: 2 })).status, 422);

    const updated = await send('PUT', '/users/watchlists/1', { name: 'Main', symbols: ['BTC/USDT', ' SOL/USDT '] });
    assert.deepEqual(await updated.json(), { id: 1, name: 'Main', symbols: ['BTC/USDT', 'SOL/USDT'] });
    assert.deepEqual((await get<{ symbols: string[] }[]>('/users/watchlists'))[0]!.symbols, ['BTC/USDT', 'SOL/USDT']);
    assert.equal((await send('PUT', '/users/watchlists/99', { name: 'X', symbols: [] })).status, 404);
    assert.equal((await send('PUT', '/users/watchlists/1', { name: 'Main', symbols: 'BTC/USDT' })).status, 422);
  });
});
