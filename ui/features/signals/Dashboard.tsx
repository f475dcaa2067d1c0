import type { TradingSignal } from '../../api';
import { ChartSymbolSelect } from './ChartSymbolSelect';
import { Boundary } from '../../components/ErrorBoundary';
import type { ShownRequest } from '../../components/PanelState';
import type { SignalFeed } from '../../components/signalFeed';
import { RefreshButton } from '../../components/RefreshButton';
import type { Executions } from './executions';
import { SIGNAL_CARDS, SignalList, type GapNote } from './SignalList';
import { SignalListState, SignalsAsOf } from './SignalListState';
import { TradingChart } from './TradingChart';
import './signals.css';

interface DashboardProps {
  chartSymbol: string;
  onChartSymbolChange: (symbol: string) => void;
  feed: SignalFeed;
  /** How loading the signals went. */
  load: ShownRequest<null>;
  gap?: GapNote;
  executions: Executions;
  onSignalExecuted: (id: TradingSignal['id']) => void;
  onHoldSignals: (hold: boolean) => void;
  onRefresh: () => void;
  refreshing: boolean;
  refreshFailure?: string;
}

export function Dashboard(props: DashboardProps) {
  const signals = props.feed.newest(SIGNAL_CARDS);
  return (
    <div className="dashboard-layout">
      <div className="chart-panel">
        <div className="panel-header">
          <h2 className="column-title">Chart</h2>
          <div className="chart-controls">
            <ChartSymbolSelect value={props.chartSymbol} onChange={props.onChartSymbolChange} />
          </div>
        </div>
        <div className="chart-container">
          <Boundary name="Chart">
            <TradingChart symbol={props.chartSymbol} interval="60" />
          </Boundary>
        </div>
      </div>
      <div className="signals-panel">
        <div className="panel-header">
          <h2 className="column-title">Latest Signals</h2>
          <SignalsAsOf load={props.load} />
          <RefreshButton busy={props.refreshing} onRefresh={props.onRefresh} failure={props.refreshFailure} />
        </div>
        <Boundary name="Signal list">
          <SignalListState load={props.load} listed={signals.length > 0}>
            <SignalList
              signals={signals}
              gap={props.gap}
              executions={props.executions}
              onSignalExecuted={props.onSignalExecuted}
              onHold={props.onHoldSignals}
            />
          </SignalListState>
        </Boundary>
      </div>
    </div>
  );
}
