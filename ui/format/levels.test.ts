import { describe, expect, it } from 'vitest';
import { distanceFromEntry, rewardToRisk } from './levels';

describe('levels against the entry', () => {
  it.each([
    [100, 101.5, '+1.50%'],
    [100, 98.5, '-1.50%'],
    [100, 100, '0.00%'],
    [65000.5, 64000, '-1.54%'],
    [1.2345, 1.25, '+1.26%'],
    // No price is no distance, as the price rule reads it.
    [0, 101, '—'],
    [100, 0, '—'],
    [100, undefined, '—'],
    [Number.NaN, 101, '—'],
  ])('entry %s, level %s: %s', (entry, level, text) => {
    expect(distanceFromEntry(entry, level)).toBe(text);
  });

  it.each([
    [100, 98, 104, '1:2.00'],
    // Short: the stop above, the target below.
    [100, 102, 97, '1:1.50'],
    [65000.5, 64000, 66500.5, '1:1.50'],
    [100, 98, 100, '1:0.00'],
    // No risk to measure against, or no target.
    [100, 100, 104, '—'],
    [100, undefined, 104, '—'],
    [100, 0, 104, '—'],
    [0, 98, 104, '—'],
    [100, 98, undefined, '—'],
    [100, 98, Infinity, '—'],
  ])('entry %s, stop %s, target %s: %s', (entry, stop, target, text) => {
    expect(rewardToRisk(entry, stop, target)).toBe(text);
  });
});
