import type { TradingSignal } from '../../api';
import { ConfluencePanel } from '../ConfluencePanel';
import { Boundary } from '../ErrorBoundary';
import { PageSection } from '../PageSection';
import { RefreshButton } from '../RefreshButton';
import { SignalList } from '../SignalList';

interface SignalsPageProps {
  signals: TradingSignal[];
  onSignalExecuted: (id: TradingSignal['id']) => void;
  onRefresh: () => void;
  refreshing: boolean;
}

export function SignalsPage({ signals, onSignalExecuted, onRefresh, refreshing }: SignalsPageProps) {
  return (
    <div className="page-container">
      <div className="panel-header">
        <h2>All Signals ({signals.length})</h2>
        <RefreshButton busy={refreshing} onRefresh={onRefresh} />
      </div>
      <div className="signals-full">
        <Boundary name="Signal list">
          <SignalList signals={signals} onSignalExecuted={onSignalExecuted} />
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
