import { asRecord } from '../../api/read';
import { fixed, plainNumber, signedPercent } from '../../format/number';
import { EmptyState } from '../../components/EmptyState';
import { MetricCards, type Metric } from './MetricCards';

const GAIN = '#00ff88';
const LOSS = '#ff4444';

const signed = (v: number) => signedPercent(v, 2);
const gainOrLoss = (v: number) => (v >= 0 ? GAIN : LOSS);

const METRICS: Metric[] = [
  ['Total Trades', 'total_trades', plainNumber, () => '#fff'],
  // Coloured on the fraction itself: 0.4999 reads 50.0% but is below half.
  ['Win Rate', 'win_rate', (v) => `${fixed(v * 100, 1)}%`, (v) => (v >= 0.5 ? GAIN : LOSS)],
  ['Total P&L', 'total_profit_pct', signed, gainOrLoss],
  ['Avg/Trade', 'avg_profit_per_trade', signed, gainOrLoss],
];

export function PerformanceStats({ performance }: { performance: unknown }) {
  const summary = asRecord(performance);
  if (!summary) return <EmptyState text="No performance data available" />;
  if (summary.total_trades === 0) return <EmptyState text="No trades recorded yet" />;
  return (
    <div className="performance-stats">
      <div className="stats-grid">
        <MetricCards record={summary} metrics={METRICS} classes={['stat-card', 'stat-value', 'stat-label']} />
      </div>
    </div>
  );
}
