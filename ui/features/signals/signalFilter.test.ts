import { describe, expect, it } from 'vitest';
import type { TradingSignal } from '../../api';
import { makeSignal, signalFrom } from '../../testing/fixtures';
import {
  choicesOf,
  isNarrowed,
  joinNewestFirst,
  keptFilterText,
  readKeptFilter,
  signalMatcher,
  type SignalFilter,
} from './signalFilter';

const eth = makeSignal(1, {
  symbol: 'ETH/USDT',
  signal_type: 'LONG',
  timeframe: '4h',
  confidence: 0.695,
  reasoning: 'RSI divergence near support',
});

describe('which signals a filter lets through', () => {
  it.each<[string, SignalFilter, boolean]>([
    ['nothing set', {}, true],
    ['its symbol', { symbol: 'ETH/USDT' }, true],
    ['another symbol', { symbol: 'BTC/USDT' }, false],
    ['a symbol only like it', { symbol: 'eth/usdt' }, false],
    ['its direction', { direction: 'LONG' }, true],
    ['another direction', { direction: 'SHORT' }, false],
    ['its timeframe', { timeframe: '4h' }, true],
    ['another timeframe', { timeframe: '1h' }, false],
    // Compared with the confidence as shown: 0.695 reads 70%.
    ['a minimum its shown confidence meets', { minConfidence: 70 }, true],
    ['a minimum above it', { minConfidence: 80 }, false],
    ['a word of the reasoning, in any case', { search: 'DIVERGENCE' }, true],
    ['part of the symbol', { search: 'eth' }, true],
    ['words from symbol and reasoning together', { search: '  usdt   support ' }, true],
    ['one word found and one not', { search: 'support breakout' }, false],
    ['a blank search', { search: '   ' }, true],
    ['everything of its own', { symbol: 'ETH/USDT', direction: 'LONG', timeframe: '4h', minConfidence: 60 }, true],
    ['all but one of its own', { symbol: 'ETH/USDT', direction: 'LONG', timeframe: '1h' }, false],
  ])('%s', (_, filter, passes) => {
    expect(signalMatcher(filter)(eth)).toBe(passes);
  });

  it.each<[string, Record<string, unknown>, SignalFilter, boolean]>([
    ['a direction sent in lower case', { signal_type: 'long' }, { direction: 'LONG' }, true],
    ['no confidence against a minimum', { confidence: 'high' }, { minConfidence: 50 }, false],
    ['no reasoning, searched by symbol', { reasoning: null }, { search: 'usdt' }, true],
    ['a symbol that is not a text', { symbol: 7 }, { search: '7' }, false],
    ['no direction against one', { signal_type: undefined }, { direction: 'NEUTRAL' }, false],
  ])('copes with %s', (_, fields, filter, passes) => {
    expect(signalMatcher(filter)(signalFrom({ ...eth, ...fields }))).toBe(passes);
  });

  it.each<[SignalFilter, boolean]>([
    [{}, false],
    [{ search: '  ' }, false],
    [{ search: 'x' }, true],
    [{ minConfidence: 50 }, true],
    [{ symbol: 'BTC/USDT' }, true],
  ])('%o narrows the list: %s', (filter, narrowed) => {
    expect(isNarrowed(filter)).toBe(narrowed);
  });
});

describe('the held signals joined with those the service lists for a symbol', () => {
  const at = (id: number | string, time: string, fields: Partial<TradingSignal> = {}) =>
    makeSignal(id, { created_at: `2024-03-01T${time}:00`, ...fields });
  const ids = (signals: TradingSignal[]) => signals.map((s) => s.id);

  it.each([
    ['older ones follow', [at(3, '12:00'), at(2, '11:00')], [at(1, '10:00')], [3, 2, 1]],
    ['they fall in by time', [at(5, '12:00'), at(3, '10:00')], [at(4, '11:00'), at(2, '09:00')], [5, 4, 3, 2]],
    ['one in both comes once', [at(2, '11:00')], [at('2', '11:00'), at(1, '10:00')], [2, 1]],
    ['a tie keeps the held one first', [at(2, '11:00')], [at(1, '11:00')], [2, 1]],
    ['nothing fetched', [at(2, '11:00')], [], [2]],
    ['nothing held', [], [at(2, '11:00'), at(1, '10:00')], [2, 1]],
  ])('%s', (_, held, fetched, joined) => {
    expect(ids(joinNewestFirst(held, fetched))).toEqual(joined);
  });

  it('keeps the held record, which knows it was executed here', () => {
    const held = at(2, '11:00', { is_executed: true });
    expect(joinNewestFirst([held], [at(2, '11:00')])[0]).toBe(held);
  });

  it('offers each symbol or timeframe once, sorted, and nothing that is not a text', () => {
    const signals = [
      makeSignal(1, { symbol: 'SOL/USDT', timeframe: '1h' }),
      makeSignal(2, { symbol: 'BTC/USDT', timeframe: '4h' }),
      signalFrom({ ...makeSignal(3, { symbol: 'SOL/USDT' }), timeframe: null }),
      makeSignal(4, { symbol: '' }),
    ];
    expect([choicesOf(signals, 'symbol'), choicesOf(signals, 'timeframe')]).toEqual([
      ['BTC/USDT', 'SOL/USDT'],
      ['1h', '4h'],
    ]);
  });
});

describe('the filter kept for the next visit', () => {
  it('keeps all but the search', () => {
    const filter: SignalFilter = {
      symbol: 'ETH/USDT',
      direction: 'SHORT',
      timeframe: '1h',
      minConfidence: 80,
      search: 'breakout',
    };
    expect(readKeptFilter(keptFilterText(filter))).toEqual({ ...filter, search: undefined });
  });

  it.each([
    [null, {}],
    ['not json', {}],
    ['[1,2]', {}],
    ['null', {}],
    [
      '{"symbol":7,"direction":"UP","timeframe":"","minConfidence":55}',
      { symbol: undefined, direction: undefined, timeframe: undefined, minConfidence: undefined },
    ],
    ['{"direction":"NEUTRAL","minConfidence":90}', { direction: 'NEUTRAL', minConfidence: 90 }],
  ])('reads %s as %o', (stored, filter) => {
    expect(readKeptFilter(stored)).toEqual(expect.objectContaining(filter));
  });
});
