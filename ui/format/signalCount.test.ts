import { describe, expect, it } from 'vitest';
import { allSignalsHeading, signalsBadge, signalsLoaded } from './signalCount';

describe('signal counts', () => {
  it.each([
    [0, 0, '0 signals loaded', '0 signals', 'All Signals (0)'],
    [1, 1, '1 signal loaded', '1 signals', 'All Signals (1)'],
    [2, 2, '2 signals loaded', '2 signals', 'All Signals (2)'],
    [5000, 5000, '5000 signals loaded', '5000 signals', 'All Signals (5000)'],
    [5000, 20048, '5000 newest of 20048 signals loaded', '5000 of 20048 signals', 'All Signals (5000 of 20048)'],
  ])('%d held of %d', (count, total, loaded, badge, heading) => {
    expect([signalsLoaded(count, total), signalsBadge(count, total), allSignalsHeading(count, total)]).toEqual([
      loaded,
      badge,
      heading,
    ]);
  });
});
