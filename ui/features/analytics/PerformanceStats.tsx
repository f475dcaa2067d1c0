import type { PerformanceSummary } from '../../api/model/analytics';
import { BRIGHT, gainLossColour } from '../../format/colour';
import { fixed, plainNumber, signedPercent } from '../../format/number';
import { EmptyState } from '../../components/EmptyState';
import { MetricCards, type Metric } from './MetricCards';

const signed = (v: number) => signedPercent(v, 2);
const gainOrLoss = (v: number) => gainLossColour(v >= 0, BRIGHT);

const METRICS: Metric<keyof PerformanceSummary>[] = [
  ['Total Trades', 'total_trades', plainNumber, () => '#fff'],
  // Coloured on the fraction itself: 0.4999 reads 50.0% but is below half.
  ['Win Rate', 'win_rate', (v) => `${fixed(v * 100, 1)}%`, (v) => gainLossColour(v >= 0.5, BRIGHT)],
  ['Total P&L', 'total_profit_pct', signed, gainOrLoss],
  ['Avg/Trade', 'avg_profit_per_trade', signed, gainOrLoss],
];

export function PerformanceStats({ performance }: { performance: PerformanceSummary | undefined }) {
  if (!performance) return <EmptyState text="No performance data available" />;
  if (performance.total_trades === 0) return <EmptyState text="No trades recorded yet" />;
  return (
    <div className="performance-stats">
      <div className="stats-grid">
        <MetricCards record={performance} metrics={METRICS} classes={['stat-card', 'stat-value', 'stat-label']} />
      </div>
    </div>
  );
}
