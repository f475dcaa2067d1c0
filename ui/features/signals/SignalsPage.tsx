import type { TradingSignal } from '../../api';
import { ConfluencePanel } from './ConfluencePanel';
import { Boundary } from '../../components/ErrorBoundary';
import { PageSection } from '../../components/PageSection';
import type { ShownRequest } from '../../components/PanelState';
import type { Executions } from './executions';
import { SignalExplorer } from './SignalExplorer';
import type { GapNote } from './SignalList';
import type { SignalFeed } from '../../components/signalFeed';
import './signals.css';

/** What the workspace asks of the page as it shows it: point a signal out (none: a summary's), or go to the search. */
export interface SignalsAsk {
  /** Tells one ask from the next. */
  seq: number;
  signalId?: TradingSignal['id'];
  search?: boolean;
}

export interface SignalsPageProps {
  feed: SignalFeed;
  /** How loading the shared signals went. */
  load: ShownRequest<null>;
  gap?: GapNote;
  executions: Executions;
  onSignalExecuted: (id: TradingSignal['id']) => void;
  onHoldSignals: (hold: boolean) => void;
  onRefresh: () => void;
  refreshing: boolean;
  refreshFailure?: string;
  /** Changes with each refresh of the page: what the page asked for itself is asked again. */
  pageLoads: number;
  ask?: SignalsAsk;
  /** Opens the chart on a TradingView symbol. */
  onShowOnChart: (chartSymbol: string) => void;
}

export function SignalsPage(props: SignalsPageProps) {
  return (
    <div className="page-container">
      <Boundary name="Signal list">
        <SignalExplorer {...props} />
      </Boundary>
      <PageSection>
        <Boundary name="Confluence panel">
          <ConfluencePanel />
        </Boundary>
      </PageSection>
    </div>
  );
}
