import { describe, expect, it } from 'vitest';
import { nextChartPhase, type ChartEvent, type ChartPhase } from './chartLoad';

describe('nextChartPhase', () => {
  const cases: [ChartPhase, ChartEvent, ChartPhase][] = [
    ['loading', 'ready', 'ready'],
    ['loading', 'failed', 'failed'],
    ['loading', 'timeout', 'failed'],
    ['loading', 'retry', 'loading'],
    ['ready', 'drawn', 'shown'],
    ['ready', 'failed', 'failed'],
    // The script came, but no chart was drawn in time.
    ['ready', 'timeout', 'failed'],
    ['ready', 'ready', 'ready'],
    // Once drawn, a chart stays: a late time-out or a failed later widget does not take it away.
    ['shown', 'timeout', 'shown'],
    ['shown', 'failed', 'shown'],
    ['shown', 'ready', 'shown'],
    ['shown', 'drawn', 'shown'],
    ['shown', 'retry', 'shown'],
    ['failed', 'retry', 'loading'],
    // Only a retry leaves a failure: a late report of the removed frame changes nothing.
    ['failed', 'ready', 'failed'],
    ['failed', 'drawn', 'failed'],
    ['failed', 'timeout', 'failed'],
  ];
  it.each(cases)('%s, then %s: %s', (phase, event, next) => {
    expect(nextChartPhase(phase, event)).toBe(next);
  });
});
