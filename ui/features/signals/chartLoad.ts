// How far the chart has got: its frame is loading the script, the script is ready, a chart is
// drawn, or the chart is unavailable until the user tries again.
import type { ChartReport } from './chartFrame';

/** How long the chart's script may take before the chart is declared unavailable. */
export const CHART_LOAD_TIMEOUT_MS = 15_000;

export type ChartPhase = 'loading' | 'ready' | 'shown' | 'failed';

export type ChartEvent = ChartReport | 'timeout' | 'retry';

export function nextChartPhase(phase: ChartPhase, event: ChartEvent): ChartPhase {
  const waiting = phase === 'loading' || phase === 'ready';
  switch (event) {
    case 'ready':
      return phase === 'loading' ? 'ready' : phase;
    case 'drawn':
      return waiting ? 'shown' : phase;
    case 'failed':
    case 'timeout':
      return waiting ? 'failed' : phase;
    case 'retry':
      return phase === 'failed' ? 'loading' : phase;
  }
}
