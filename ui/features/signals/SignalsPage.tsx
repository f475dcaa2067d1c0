import { lazy, Suspense } from 'react';
import type { TradingSignal } from '../../api';
import { allSignalsHeading } from '../../format/signalCount';
import { ConfluencePanel } from './ConfluencePanel';
import { Boundary } from '../../components/ErrorBoundary';
import { PageSection } from '../../components/PageSection';
import type { ShownRequest } from '../../components/PanelState';
import { RefreshButton } from '../../components/RefreshButton';
import type { Executions } from './executions';
import { SIGNAL_CARDS, SignalList, type GapNote } from './SignalList';
import { SignalListState, SignalsAsOf } from './SignalListState';
import type { SignalFeed } from '../../components/signalFeed';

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

// Filters, search and the signal detail come in a file of their own, loaded on the first visit.
const SignalExplorer = lazy(() =>
  import('./SignalExplorer').then(({ SignalExplorer }) => ({ default: SignalExplorer })),
);

export function SignalsPage(props: SignalsPageProps) {
  return (
    <div className="page-container">
      <Boundary name="Signal list">
        <Suspense fallback={<PlainSignals {...props} />}>
          <SignalExplorer {...props} />
        </Suspense>
      </Boundary>
      <PageSection>
        <Boundary name="Confluence panel">
          <ConfluencePanel />
        </Boundary>
      </PageSection>
    </div>
  );
}

/** The newest signals, with nothing narrowed: what shows until the explorer is there. */
function PlainSignals({ feed, load, gap, executions, onSignalExecuted, onHoldSignals, ...refresh }: SignalsPageProps) {
  return (
    <>
      <div className="panel-header">
        <h2>{allSignalsHeading(feed.count, feed.total)}</h2>
        <SignalsAsOf load={load} />
        <RefreshButton busy={refresh.refreshing} onRefresh={refresh.onRefresh} failure={refresh.refreshFailure} />
      </div>
      <div className="signals-full">
        <SignalListState load={load} listed={feed.count > 0}>
          <SignalList
            signals={feed.newest(SIGNAL_CARDS)}
            gap={gap}
            executions={executions}
            onSignalExecuted={onSignalExecuted}
            onHold={onHoldSignals}
          />
        </SignalListState>
      </div>
    </>
  );
}
