import { describe, expect, it } from 'vitest';
import { bandColour, BRIGHT, gainLossColour } from './colour';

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
