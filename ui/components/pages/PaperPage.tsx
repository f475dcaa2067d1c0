import type { TradingSignal } from '../../api';
import { Boundary } from '../ErrorBoundary';
import { PaperTradingPanel } from '../PaperTradingPanel';

export function PaperPage({ signals }: { signals: TradingSignal[] }) {
  return (
    <div className="page-container">
      <Boundary name="Paper trading panel">
        <PaperTradingPanel signals={signals} />
      </Boundary>
    </div>
  );
}
