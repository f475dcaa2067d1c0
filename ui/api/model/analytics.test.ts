import { describe, expect, it } from 'vitest';
import { parseOrderedJson } from '../orderedJson';
import { readBacktest, readCatalogue, readConfluence, readPerformance, readRankings } from './analytics';

// Hostile shapes every reader meets: each must read as "no value", never throw.
const NOT_OBJECTS: [string, unknown][] = [
  ['nothing', undefined],
  ['null', null],
  ['a text', 'busy'],
  ['a number', 7],
  ['an array', [{ rankings: [] }]],
];

describe('readRankings', () => {
  it.each(NOT_OBJECTS)('gives no assets for %s', (_case, answer) => {
    expect(readRankings(answer)).toEqual([]);
  });

  it.each([
    ['no list', {}],
    ['a list that is an object', { rankings: { 0: { symbol: 'BTC/USDT' } } }],
    ['a list that is a text', { rankings: 'BTC/USDT' }],
  ])('gives no assets for %s', (_case, answer) => {
    expect(readRankings(answer)).toEqual([]);
  });

  it('reads every field, in the order sent, and keeps an entry that is not an object in its place', () => {
    const full = {
      symbol: 'SOL/USDT',
      score: 78.24,
      avg_profit_pct: -0,
      win_rate: 0.6,
      total_trades: 14,
      sharpe_ratio: -0.42,
    };
    const hostile = {
      symbol: 5,
      score: '78',
      avg_profit_pct: null,
      win_rate: [0.6],
      total_trades: NaN,
      sharpe_ratio: {},
    };
    const [first, second, third] = readRankings({ rankings: [full, hostile, null], days: 3 });
    expect(first).toStrictEqual(full);
    expect(Object.is(first!.avg_profit_pct, -0)).toBe(true);
    for (const blank of [second, third]) expect(Object.values(blank!).every((v) => v === undefined)).toBe(true);
  });
});

const NO_FIGURES = {
  total_trades: undefined,
  win_rate: undefined,
  total_profit_pct: undefined,
  avg_profit_per_trade: undefined,
};

describe('readPerformance', () => {
  it.each(NOT_OBJECTS)('gives no summary for %s', (_case, answer) => {
    expect(readPerformance(answer)).toBeUndefined();
  });

  it.each([
    [
      'every figure',
      { period_days: 30, total_trades: 42, win_rate: 0.4999, total_profit_pct: -3.456, avg_profit_per_trade: 0 },
      { total_trades: 42, win_rate: 0.4999, total_profit_pct: -3.456, avg_profit_per_trade: 0 },
    ],
    [
      'strings, nulls and infinities as no figure',
      { total_trades: '42', win_rate: null, total_profit_pct: Infinity, avg_profit_per_trade: [1] },
      NO_FIGURES,
    ],
    ['zero trades as zero', { total_trades: -0 }, { total_trades: -0 }],
  ])('reads %s', (_case, answer, expected) => {
    expect(readPerformance(answer)).toStrictEqual({ ...NO_FIGURES, ...expected });
  });
});

describe('readBacktest', () => {
  it.each(NOT_OBJECTS)('gives no result for %s', (_case, answer) => {
    expect(readBacktest(answer)).toBeUndefined();
  });

  it.each([
    ['a refusal', { error: 'Not enough candles', total_trades: 3 }, { error: 'Not enough candles' }],
    ['an empty error as a report', { error: '' }, undefined],
    ['an error that is not a text as a report', { error: 500 }, undefined],
  ])('reads %s', (_case, answer, expected) => {
    const read = readBacktest(answer);
    if (expected) expect(read).toStrictEqual(expected);
    else expect(read).toMatchObject({ equity_curve: [], recent_trades: [] });
  });

  it('reads the figures, the numbers of the equity curve and every trade', () => {
    const answer = {
      total_trades: 48,
      win_rate: 0.5625,
      profit_factor: '1.8',
      sharpe_ratio: null,
      max_drawdown_pct: 12.34,
      total_return_pct: -0,
      avg_win_pct: 2.345,
      avg_loss_pct: -1.234,
      final_capital: 11875.5,
      equity_curve: [10000, null, '10500', 11875.5, NaN],
      recent_trades: [
        { direction: 'LONG', entry: 65000.5, exit: '66000.0', result: 'TP1', pnl_pct: 1.54 },
        { direction: null, entry: null, exit: [1], result: 2, pnl_pct: 'n/a' },
        'oops',
      ],
    };
    expect(readBacktest(answer)).toStrictEqual({
      metrics: {
        total_trades: 48,
        win_rate: 0.5625,
        profit_factor: undefined,
        sharpe_ratio: undefined,
        max_drawdown_pct: 12.34,
        total_return_pct: -0,
        avg_win_pct: 2.345,
        avg_loss_pct: -1.234,
      },
      final_capital: 11875.5,
      equity_curve: [10000, 11875.5],
      recent_trades: [
        { direction: 'LONG', entry: 65000.5, exit: '66000.0', result: 'TP1', pnl_pct: 1.54 },
        { direction: '', entry: undefined, exit: undefined, result: '', pnl_pct: undefined },
        { direction: '', entry: undefined, exit: undefined, result: '', pnl_pct: undefined },
      ],
    });
  });

  it.each([
    ['a curve that is a text', '10000,11000'],
    ['a curve that is an object', { 0: 10000, 1: 11000 }],
    ['trades that are an object', { 0: {} }],
  ])('reads %s as empty', (_case, value) => {
    expect(readBacktest({ equity_curve: value, recent_trades: value })).toMatchObject({
      equity_curve: [],
      recent_trades: [],
    });
  });
});

describe('readConfluence', () => {
  it.each([...NOT_OBJECTS, ['no list', {}], ['a list that is an object', { confluence: { 0: {} } }]])(
    'gives no entries for %s',
    (_case, answer) => {
      expect(readConfluence(answer)).toEqual([]);
    },
  );

  it('reads an entry with its timeframes in the order sent', () => {
    // An integer-like key would jump ahead in a plain object.
    const answer = parseOrderedJson(
      '{"confluence":[{"symbol":"XAU/USD","strength":"MODERATE","overall_signal":"SHORT","confluence_score":2,' +
        '"avg_confidence":0.666,"timeframes":{"1d":{"signal":"SHORT","confidence":0.7},"240":{"signal":"LONG"},' +
        '"1h":"LONG"},"recommendation":"Wait."}]}',
    );
    expect(readConfluence(answer)).toStrictEqual([
      {
        symbol: 'XAU/USD',
        strength: 'MODERATE',
        overall_signal: 'SHORT',
        confluence_score: 2,
        avg_confidence: 0.666,
        timeframes: [
          { timeframe: '1d', signal: 'SHORT', confidence: 0.7 },
          { timeframe: '240', signal: 'LONG', confidence: undefined },
          { timeframe: '1h', signal: '', confidence: undefined },
        ],
        recommendation: 'Wait.',
      },
    ]);
  });

  it.each([
    ['null', null],
    ['mistyped fields', { symbol: 1, strength: null, overall_signal: [], confluence_score: '2', timeframes: ['1h'] }],
  ])('reads an entry of %s as blank with a score of 0', (_case, entry) => {
    expect(readConfluence({ confluence: [entry] })).toStrictEqual([
      {
        symbol: undefined,
        strength: undefined,
        overall_signal: undefined,
        confluence_score: 0,
        avg_confidence: undefined,
        timeframes: [],
        recommendation: undefined,
      },
    ]);
  });
});

describe('readCatalogue', () => {
  it('reads each group with its names in the order sent, leaving out names that are not texts', () => {
    const answer = parseOrderedJson('{"metals": ["XAU/USD", 7, null], "2024": [], "crypto": ["BTC/USDT"], "odd": "x"}');
    expect(readCatalogue(answer)).toEqual([
      { group: 'metals', names: ['XAU/USD'] },
      { group: '2024', names: [] },
      { group: 'crypto', names: ['BTC/USDT'] },
      { group: 'odd', names: [] },
    ]);
  });

  it.each(NOT_OBJECTS)('reads %s as no groups', (_case, answer) => {
    expect(readCatalogue(answer)).toEqual([]);
  });
});
