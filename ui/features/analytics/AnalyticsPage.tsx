import type { AssetRanking, PerformanceSummary } from '../../api/model/analytics';
import { BacktestPanel } from './BacktestPanel';
import { Boundary } from '../../components/ErrorBoundary';
import { PageSection } from '../../components/PageSection';
import { PerformanceStats } from './PerformanceStats';
import { RankingsTable } from './RankingsTable';

export interface AnalyticsPageProps {
  performance: PerformanceSummary | undefined;
  rankings: AssetRanking[];
}

// The panels' titles are second-level headings under the top bar's page title.
export function AnalyticsPage({ performance, rankings }: AnalyticsPageProps) {
  return (
    <div className="page-container">
      <div className="analytics-layout">
        <div className="panel">
          <h3 aria-level={2}>My Performance (30 days)</h3>
          <Boundary name="Performance summary">
            <PerformanceStats performance={performance} />
          </Boundary>
        </div>
        <div className="panel">
          <h3 aria-level={2}>Top Assets (3 days)</h3>
          <Boundary name="Asset rankings">
            <RankingsTable rankings={rankings} />
          </Boundary>
        </div>
      </div>
      <PageSection>
        <Boundary name="Backtest panel">
          <BacktestPanel />
        </Boundary>
      </PageSection>
    </div>
  );
}
