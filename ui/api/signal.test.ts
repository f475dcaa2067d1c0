import { describe, expect, it } from 'vitest';
import { readSignal, readSignals, signalKey } from './signal';

const NOTHING = {
  id: undefined,
  symbol: undefined,
  timeframe: undefined,
  signal_type: undefined,
  confidence: undefined,
  entry_price: undefined,
  stop_loss: undefined,
  take_profit_1: undefined,
  take_profit_2: undefined,
  take_profit_3: undefined,
  reasoning: undefined,
  created_at: undefined,
  is_executed: false,
};

const FULL = {
  id: 7,
  symbol: 'EUR/USD',
  timeframe: '4h',
  signal_type: 'LONG',
  confidence: 0.876,
  entry_price: 1.0845,
  stop_loss: 1.08,
  take_profit_1: 1.09,
  take_profit_2: 1.095,
  take_profit_3: 1.1,
  reasoning: 'Trend continuation',
  created_at: '2024-03-01T14:05:00',
  is_executed: true,
};

describe('readSignal', () => {
  it('reads every field the views show, and leaves the others behind', () => {
    expect(readSignal({ ...FULL, extra: 'not read' })).toStrictEqual(FULL);
  });

  it.each([
    ['nothing', {}],
    ['nulls', Object.fromEntries(Object.keys(FULL).map((field) => [field, null])) as Record<string, unknown>],
    [
      'wrong types',
      {
        id: {},
        symbol: ['BTC'],
        timeframe: 1,
        signal_type: 7,
        confidence: '0.8',
        entry_price: '65000',
        stop_loss: true,
        take_profit_1: {},
        take_profit_2: [66000],
        take_profit_3: '—',
        reasoning: false,
        created_at: 1709301900000,
        is_executed: 'true',
      },
    ],
    ['numbers that are not finite', { id: NaN, confidence: Infinity, entry_price: -Infinity, stop_loss: NaN }],
  ])('reads %s as no values, and not executed', (_case, fields) => {
    expect(readSignal(fields)).toStrictEqual(NOTHING);
  });

  it.each([
    ['a text id', 'a-1'],
    ['an empty text id', ''],
    ['a negative zero', -0],
  ])('keeps %s as sent', (_case, id) => {
    expect(readSignal({ id })?.id).toBe(id);
  });

  it.each([null, undefined, 42, 'BTC', [], [{ id: 1 }]])('reads %j as no signal', (record) => {
    expect(readSignal(record)).toBeUndefined();
  });

  it('keeps the objects of a list in order, those without an id included', () => {
    const list = [null, { id: 2 }, 5, 'x', [{ id: 9 }], { symbol: 'X' }, { id: 1 }];
    expect(readSignals(list).map((signal) => [signal.id, signal.symbol])).toEqual([
      [2, undefined],
      [undefined, 'X'],
      [1, undefined],
    ]);
  });

  it.each([null, {}, 'signals', { signals: [] }])('reads %j as no signals', (answer) => {
    expect(readSignals(answer)).toEqual([]);
  });
});

describe('signalKey', () => {
  it.each([
    [123, '123'],
    ['123', '123'],
    [-0, '0'],
    ['', undefined],
    [NaN, undefined],
    [undefined, undefined],
  ])('gives %j the key %j', (id, key) => {
    expect(signalKey(id)).toBe(key);
  });
});
