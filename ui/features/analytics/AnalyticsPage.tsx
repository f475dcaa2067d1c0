import type { AssetRanking, PerformanceSummary } from '../../api/model/analytics';
import { BacktestPanel } from './BacktestPanel';
import { Boundary } from '../../components/ErrorBoundary';
import { PageSection } from '../../components/PageSection';
import { PanelState, type ShownRequest } from '../../components/PanelState';
import { PerformanceStats } from './PerformanceStats';
import { RankingsTable } from './RankingsTable';
import './analytics.css';

export interface AnalyticsPageProps {
  performance: PerformanceSummary | undefined;
  rankings: AssetRanking[];
  /** How the shared data's loading went: a failed first load reads as a failure, not as no data. */
  load: ShownRequest<null>;
}

// The panels' titles are second-level headings under the top bar's page title.
export function AnalyticsPage({ performance, rankings, load }: AnalyticsPageProps) {
  return (
    <div className="page-container">
      <div className="analytics-layout">
        <div className="panel">
          <h3 className="box-title" aria-level={2}>
            My Performance (30 days)
          </h3>
          <Boundary name="Performance summary">
            <PanelState request={load} loading="Loading performance...">
              {() => <PerformanceStats performance={performance} />}
            </PanelState>
          </Boundary>
        </div>
        <div className="panel">
          <h3 className="box-title" aria-level={2}>
            Top Assets (3 days)
          </h3>
          <Boundary name="Asset rankings">
            <PanelState request={load} loading="Loading rankings...">
              {() => <RankingsTable rankings={rankings} />}
            </PanelState>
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
