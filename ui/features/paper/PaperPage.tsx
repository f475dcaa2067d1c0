import type { TradingSignal } from '../../api';
import { Boundary } from '../../components/ErrorBoundary';
import { PaperTradingPanel } from './PaperTradingPanel';

interface PaperPageProps {
  signals: TradingSignal[];
  onHoldSignals: (hold: boolean) => void;
}

export function PaperPage({ signals, onHoldSignals }: PaperPageProps) {
  return (
    <div className="page-container">
      <Boundary name="Paper trading panel">
        <PaperTradingPanel signals={signals} onHold={onHoldSignals} />
      </Boundary>
    </div>
  );
}
