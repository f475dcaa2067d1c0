import { describe, expect, it } from 'vitest';
import { BALANCE_ANSWER } from './paper.fixtures';
import { readBalance, readTrade, readTrades } from './paper';

const NO_FIGURES = {
  current_balance: undefined,
  total_pnl_usdt: undefined,
  total_pnl_pct: undefined,
  win_rate: undefined,
  open_trades: undefined,
  closed_trades: undefined,
};

describe('readBalance', () => {
  it.each([
    ['a full answer', BALANCE_ANSWER, BALANCE_ANSWER],
    ['null', null, NO_FIGURES],
    ['a number', 42, NO_FIGURES],
    ['an array', [{ current_balance: 1 }], NO_FIGURES],
    ['an empty object', {}, NO_FIGURES],
    [
      'strings, nulls, objects and non-finite numbers',
      { current_balance: '10000', total_pnl_usdt: null, total_pnl_pct: NaN, win_rate: {}, open_trades: [1] },
      NO_FIGURES,
    ],
    ['some figures', { win_rate: 0, closed_trades: 3 }, { ...NO_FIGURES, win_rate: 0, closed_trades: 3 }],
  ])('reads %s', (_case, answer, balance) => {
    expect(readBalance(answer)).toEqual(balance);
  });

  it('keeps negative zero, which the tiles sign as zero', () => {
    expect(Object.is(readBalance({ total_pnl_usdt: -0 }).total_pnl_usdt, -0)).toBe(true);
  });
});

describe('readTrade', () => {
  const EMPTY_TRADE = {
    id: undefined,
    symbol: undefined,
    direction: undefined,
    open: false,
    entry_price: undefined,
    stop_loss: undefined,
    take_profit_1: undefined,
    exit_price: undefined,
    pnl_pct: undefined,
  };

  it.each([
    [
      'a closed trade',
      {
        id: 12,
        symbol: 'ETH/USDT',
        direction: 'SHORT',
        status: 'CLOSED',
        entry_price: 3200.5,
        stop_loss: 3300,
        take_profit_1: 3000,
        exit_price: 3100,
        pnl_pct: 3.12,
      },
      {
        id: 12,
        symbol: 'ETH/USDT',
        direction: 'SHORT',
        open: false,
        entry_price: 3200.5,
        stop_loss: 3300,
        take_profit_1: 3000,
        exit_price: 3100,
        pnl_pct: 3.12,
      },
    ],
    ['an open trade with a text id', { id: 'a1', status: 'OPEN' }, { ...EMPTY_TRADE, id: 'a1', open: true }],
    ['an empty text id, which still addresses a trade', { id: '' }, { ...EMPTY_TRADE, id: '' }],
    ['a status in lower case', { status: 'open' }, EMPTY_TRADE],
    ['a status that is not text', { status: ['OPEN'] }, EMPTY_TRADE],
    [
      'mistyped fields',
      {
        id: { n: 1 },
        symbol: 7,
        direction: null,
        entry_price: 'cheap',
        stop_loss: '64000',
        take_profit_1: [66000],
        exit_price: Infinity,
        pnl_pct: true,
      },
      EMPTY_TRADE,
    ],
    ['an empty object', {}, EMPTY_TRADE],
  ])('reads %s', (_case, answer, trade) => {
    expect(readTrade(answer)).toEqual(trade);
  });

  it.each([
    ['null', null],
    ['undefined', undefined],
    ['a number', 7],
    ['a text', 'OPEN'],
    ['an array', [{ id: 1 }]],
  ])('reads nothing from %s', (_case, answer) => {
    expect(readTrade(answer)).toBeUndefined();
  });
});

describe('readTrades', () => {
  it.each([
    ['null', null],
    ['an object', { trades: [{ id: 1 }] }],
    ['a text', '[]'],
  ])('reads no trades from %s', (_case, answer) => {
    expect(readTrades(answer)).toEqual([]);
  });

  it('keeps the service order and leaves out entries that are not objects', () => {
    const trades = readTrades([{ id: 3 }, null, 7, [{ id: 9 }], 'x', { id: 1 }, { id: 2 }]);
    expect(trades.map((t) => t.id)).toEqual([3, 1, 2]);
  });
});
