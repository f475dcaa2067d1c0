import type { TradingSignal } from '../../api';
import { Boundary } from '../ErrorBoundary';

// The frame already hands over the shared signal list, for PaperTradingPanel.
export function PaperPage(_shared: { signals: TradingSignal[] }) {
  return (
    <div className="page-container">
      <Boundary name="Paper trading panel">{/* PaperTradingPanel */}</Boundary>
    </div>
  );
}
