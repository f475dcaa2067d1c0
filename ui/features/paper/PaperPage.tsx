import { Boundary } from '../../components/ErrorBoundary';
import type { SignalFeed } from '../../components/signalFeed';
import { isOffered, PAPER_OFFERS } from './offers';
import { PaperTradingPanel } from './PaperTradingPanel';

interface PaperPageProps {
  feed: SignalFeed;
  onHoldSignals: (hold: boolean) => void;
}

export function PaperPage({ feed, onHoldSignals }: PaperPageProps) {
  return (
    <div className="page-container">
      <Boundary name="Paper trading panel">
        <PaperTradingPanel signals={feed.newest(PAPER_OFFERS, isOffered)} onHold={onHoldSignals} />
      </Boundary>
    </div>
  );
}
