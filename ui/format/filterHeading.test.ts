import { describe, expect, it } from 'vitest';
import { narrowedHeading } from './filterHeading';

describe('the heading of a narrowed list', () => {
  it.each([
    [15, 40, { symbol: 'ETH/USDT', direction: 'LONG' }, '15 of 40 · ETH/USDT, LONG'],
    [3, 3, { timeframe: '4h', minConfidence: 70 }, '3 of 3 · 4h, ≥ 70%'],
    [0, 0, { search: '  breakout  ' }, '0 of 0 · “breakout”'],
    [
      30,
      52,
      { symbol: 'BTC/USDT', direction: 'SHORT', timeframe: '1h', minConfidence: 90, search: 'rsi' },
      '30 of 52 · BTC/USDT, SHORT, 1h, ≥ 90%, “rsi”',
    ],
  ])('%d of %d narrowed by %o', (shown, matching, by, text) => {
    expect(narrowedHeading(shown, matching, by)).toBe(text);
  });
});
