import { describe, expect, it } from 'vitest';
import {
  bandColour,
  biasColour,
  BRIGHT,
  brightTrendColour,
  gainLossColour,
  tradeSignalColour,
  trendTone,
} from './colour';

describe('colours that carry meaning', () => {
  it.each([
    [true, undefined, 'var(--green)'],
    [false, undefined, 'var(--red)'],
    [true, BRIGHT, '#00ff88'],
    [false, BRIGHT, '#ff4444'],
  ])('gain %s in palette %o is %s', (up, palette, colour) => {
    expect(gainLossColour(up, palette)).toBe(colour);
  });

  it.each([
    [21, 'var(--green)'],
    [20, 'var(--yellow)'],
    [0, 'var(--yellow)'],
    [-20, 'var(--yellow)'],
    [-21, 'var(--red)'],
  ])('with a band of 20, %s is %s', (value, colour) => {
    expect(bandColour(value, 20)).toBe(colour);
  });
});

describe('market colours', () => {
  it.each([
    ['BULLISH', 'var(--green)'],
    ['BEARISH', 'var(--red)'],
    ['NEUTRAL', 'var(--text-muted)'],
    [undefined, 'var(--text-muted)'],
  ])('bias %s is %s', (bias, colour) => {
    expect(biasColour(bias)).toBe(colour);
  });

  it.each([
    ['BUY', '#00ff88'],
    ['SELL', '#ff4444'],
    ['HOLD', '#ffcc00'],
    ['', '#ffcc00'],
  ])('trade signal %s is %s', (signal, colour) => {
    expect(tradeSignalColour(signal)).toBe(colour);
  });

  it.each([
    [0.004, '#00ff88', 'pos'],
    [0, '#00ff88', 'pos'],
    [-0, '#00ff88', 'pos'],
    [undefined, '#00ff88', 'pos'],
    [-0.004, '#ff4444', 'neg'],
  ])('a trend of %s is %s and %s', (value, colour, tone) => {
    expect(brightTrendColour(value)).toBe(colour);
    expect(trendTone(value)).toBe(tone);
  });
});
