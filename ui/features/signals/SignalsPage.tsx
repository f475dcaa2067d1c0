import type { TradingSignal } from '../../api';
import { allSignalsHeading } from '../../format/signalCount';
import { ConfluencePanel } from './ConfluencePanel';
import { Boundary } from '../../components/ErrorBoundary';
import { PageSection } from '../../components/PageSection';
import type { ShownRequest } from '../../components/PanelState';
import { RefreshButton } from '../../components/RefreshButton';
import type { Executions } from './executions';
import { SignalList, type GapNote } from './SignalList';
import { SignalListState, SignalsAsOf } from './SignalListState';

interface SignalsPageProps {
  /** The newest signals, as many as the list shows. */
  signals: TradingSignal[];
  /** How loading the signals went. */
  load: ShownRequest<null>;
  gap?: GapNote;
  executions: Executions;
  count: number;
  total: number;
  onSignalExecuted: (id: TradingSignal['id']) => void;
  onHoldSignals: (hold: boolean) => void;
  onRefresh: () => void;
  refreshing: boolean;
  refreshFailure?: string;
}

export function SignalsPage({
  signals,
  load,
  gap,
  executions,
  count,
  total,
  onSignalExecuted,
  onHoldSignals,
  onRefresh,
  refreshing,
  refreshFailure,
}: SignalsPageProps) {
  return (
    <div className="page-container">
      <div className="panel-header">
        <h2>{allSignalsHeading(count, total)}</h2>
        <SignalsAsOf load={load} />
        <RefreshButton busy={refreshing} onRefresh={onRefresh} failure={refreshFailure} />
      </div>
      <div className="signals-full">
        <Boundary name="Signal list">
          <SignalListState load={load} listed={signals.length > 0}>
            <SignalList
              signals={signals}
              gap={gap}
              executions={executions}
              onSignalExecuted={onSignalExecuted}
              onHold={onHoldSignals}
            />
          </SignalListState>
        </Boundary>
      </div>
      <PageSection>
        <Boundary name="Confluence panel">
          <ConfluencePanel />
        </Boundary>
      </PageSection>
    </div>
  );
}
