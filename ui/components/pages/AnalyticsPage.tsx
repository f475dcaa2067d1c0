import { Boundary } from '../ErrorBoundary';
import { PageSection } from '../PageSection';

export interface AnalyticsPageProps {
  performance: unknown;
  rankings: unknown[];
}

// The frame already hands over the shared performance summary and rankings,
// for the two boxes' components (PerformanceStats, RankingsTable).
export function AnalyticsPage(_shared: AnalyticsPageProps) {
  return (
    <div className="page-container">
      <div className="analytics-layout">
        <div className="panel">
          <h3>My Performance (30 days)</h3>
          <Boundary name="Performance summary">{/* PerformanceStats */}</Boundary>
        </div>
        <div className="panel">
          <h3>Top Assets (3 days)</h3>
          <Boundary name="Asset rankings">{/* RankingsTable */}</Boundary>
        </div>
      </div>
      <PageSection>
        <Boundary name="Backtest panel">{/* BacktestPanel */}</Boundary>
      </PageSection>
    </div>
  );
}
