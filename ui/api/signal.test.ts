import { describe, expect, it } from 'vitest';
import { readSignalFace, signalKey, type TradingSignal } from './signal';

const hostile = (fields: Record<string, unknown>) => fields as unknown as TradingSignal;

describe('readSignalFace', () => {
  it('reads the fields a card shows', () => {
    const signal = hostile({
      id: 7,
      signal_type: 'LONG',
      symbol: 'EUR/USD',
      timeframe: '4h',
      confidence: 0.876,
      reasoning: 'Trend continuation',
      extra: 'rides along',
    });
    expect(readSignalFace(signal)).toStrictEqual({
      id: 7,
      type: 'LONG',
      symbol: 'EUR/USD',
      timeframe: '4h',
      confidence: 0.876,
      reasoning: 'Trend continuation',
    });
  });

  it.each([
    ['nothing', {}],
    ['nulls', { id: null, signal_type: null, symbol: null, timeframe: null, confidence: null, reasoning: null }],
    ['wrong types', { id: {}, signal_type: 7, symbol: ['BTC'], timeframe: 1, confidence: '0.8', reasoning: false }],
    ['numbers that are not finite', { id: NaN, confidence: Infinity }],
  ])('reads %s as no value, and the type as ""', (_case, fields) => {
    expect(readSignalFace(hostile(fields))).toStrictEqual({
      id: undefined,
      type: '',
      symbol: undefined,
      timeframe: undefined,
      confidence: undefined,
      reasoning: undefined,
    });
  });

  it.each([
    ['a text id', 'a-1', 'a-1'],
    ['an empty text id', '', ''],
    ['a negative zero', -0, -0],
  ])('keeps %s as sent', (_case, id, expected) => {
    expect(readSignalFace(hostile({ id })).id).toBe(expected);
  });
});

describe('signalKey', () => {
  it.each([
    [123, '123'],
    ['123', '123'],
    [-0, '0'],
    ['', undefined],
    [NaN, undefined],
    [null, undefined],
    [{}, undefined],
  ])('gives %j the key %j', (id, key) => {
    expect(signalKey(id)).toBe(key);
  });
});
