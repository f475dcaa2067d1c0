import { useState } from 'react';
import { analyticsApi } from '../../api';
import type { Backtest, BacktestMetrics, BacktestTrade } from '../../api/model/analytics';
import { BACKTEST_SYMBOL_GROUPS } from '../../api/symbols';
import { gainLossColour, THEME } from '../../format/colour';
import { fixed, grouped, plainNumber, signedPercent } from '../../format/number';
import { DirectionBadge } from '../../components/DirectionBadge';
import { ActionFailure } from '../../components/ActionFailure';
import { SectionHeader } from '../../components/SectionHeader';
import { useAction } from '../../components/useAction';
import { equityCurve } from './equityCurve';
import { MetricCards, type Metric } from './MetricCards';
import { TableHead } from '../../components/TableHead';
import './backtest.css';

const TIMEFRAMES = ['5m', '15m', '30m', '1h', '4h', '1d'];
const PERIODS = [30, 60, 90, 180];
const TRADE_HEADERS = ['Dir', 'Entry', 'Exit', 'Result', 'PnL %'];
const TRADE_ROWS = 10;

const { gain: GREEN, neutral: YELLOW, loss: RED } = THEME;

const gainOrLoss = (v: number) => gainLossColour(v >= 0);

const METRICS: Metric<keyof BacktestMetrics>[] = [
  ['Total Trades', 'total_trades', plainNumber, () => 'var(--text)'],
  // Graded on the fraction, not on the rounded percentage shown.
  ['Win Rate', 'win_rate', (v) => `${fixed(v * 100, 1)}%`, (v) => (v >= 0.55 ? GREEN : v >= 0.45 ? YELLOW : RED)],
  ['Profit Factor', 'profit_factor', (v) => fixed(v, 2), (v) => gainLossColour(v >= 1.5)],
  ['Sharpe Ratio', 'sharpe_ratio', (v) => fixed(v, 2), (v) => (v >= 1 ? GREEN : YELLOW)],
  // Lower is better.
  ['Max Drawdown', 'max_drawdown_pct', (v) => `${fixed(v, 1)}%`, (v) => (v <= 15 ? GREEN : v <= 30 ? YELLOW : RED)],
  ['Total Return', 'total_return_pct', (v) => signedPercent(v, 1), gainOrLoss],
  ['Avg Win', 'avg_win_pct', (v) => `+${fixed(v, 2)}%`, () => GREEN],
  ['Avg Loss', 'avg_loss_pct', (v) => `${fixed(v, 2)}%`, () => RED],
];

/** Prices are shown as the service wrote them. */
const asSent = (v: string | number | undefined) => (typeof v === 'string' ? v : plainNumber(v));

export function BacktestPanel() {
  const [symbol, setSymbol] = useState('BTC/USDT');
  const [timeframe, setTimeframe] = useState('1h');
  const [days, setDays] = useState(90);
  const [result, setResult] = useState<Backtest>();
  // After a failure the previous result stays on screen and the failure is said beside the button.
  const backtest = useAction(() => analyticsApi.getBacktest(symbol, timeframe, days), { failed: 'Backtest failed' });
  const running = backtest.busy;

  const run = async () => {
    const outcome = await backtest.run();
    if (outcome.ok) setResult(outcome.value);
  };

  return (
    <div className="bt-panel surface-panel">
      <SectionHeader icon="📈" title="Backtesting Engine" badge="Walk-forward" />
      <p className="section-desc">Teste les signaux IA sur données historiques — walk-forward sans lookahead bias</p>
      <div className="bt-controls">
        <select
          className="symbol-select"
          aria-label="Symbol"
          value={symbol}
          onChange={(e) => setSymbol(e.target.value)}
        >
          {BACKTEST_SYMBOL_GROUPS.map(([group, symbols]) => (
            <optgroup key={group} label={group}>
              {symbols.map((s) => (
                <option key={s}>{s}</option>
              ))}
            </optgroup>
          ))}
        </select>
        <select
          className="symbol-select"
          aria-label="Timeframe"
          value={timeframe}
          onChange={(e) => setTimeframe(e.target.value)}
        >
          {TIMEFRAMES.map((tf) => (
            <option key={tf}>{tf}</option>
          ))}
        </select>
        <select
          className="symbol-select"
          aria-label="Period"
          value={days}
          onChange={(e) => setDays(Number(e.target.value))}
        >
          {PERIODS.map((d) => (
            <option key={d} value={d}>
              {d} days
            </option>
          ))}
        </select>
        <button type="button" className="trigger-btn" disabled={running} onClick={run}>
          {running ? (
            <>
              <span className="spinner-sm" /> Running...
            </>
          ) : (
            '▶ Run Backtest'
          )}
        </button>
        <ActionFailure message={backtest.failure} />
      </div>
      <BacktestResult result={result} />
    </div>
  );
}

function BacktestResult({ result }: { result: Backtest | undefined }) {
  if (!result) return null;
  if ('error' in result) {
    return <div className="sm-error bt-error">{result.error}</div>;
  }
  const { recent_trades: trades, final_capital: finalCapital } = result;
  const curve = equityCurve(result.equity_curve);
  return (
    <>
      <div className="bt-metrics">
        <MetricCards
          record={result.metrics}
          metrics={METRICS}
          classes={['bt-metric', 'bt-metric-val', 'bt-metric-label']}
        />
      </div>
      <div className="bt-chart-wrap">
        <div className="bt-chart-title">Equity Curve — ${finalCapital === undefined ? '—' : grouped(finalCapital)}</div>
        <svg className="bt-svg" viewBox="0 0 800 160" preserveAspectRatio="none">
          {curve && (
            <>
              <defs>
                <linearGradient id="eqgrad" x1="0" y1="0" x2="0" y2="1">
                  <stop offset="0%" stopColor={curve.colour} stopOpacity="0.3" />
                  <stop offset="100%" stopColor={curve.colour} stopOpacity="0.02" />
                </linearGradient>
              </defs>
              <polygon points={`0,160 ${curve.points} 800,160`} fill="url(#eqgrad)" />
              <polyline points={curve.points} fill="none" stroke={curve.colour} strokeWidth="2" />
            </>
          )}
        </svg>
      </div>
      {trades.length > 0 && (
        <div className="bt-trades">
          {/* Counts the rows shown, so 25 trades read "last 10" over a 10-row table. */}
          <div className="bt-trades-title">Recent Trades (last {Math.min(trades.length, TRADE_ROWS)})</div>
          <div className="sm-table-wrap">
            <table className="sm-table">
              <TableHead titles={TRADE_HEADERS} />
              <tbody>
                {trades
                  .slice(-TRADE_ROWS)
                  .reverse()
                  .map((trade, i) => (
                    <TradeRow key={i} trade={trade} />
                  ))}
              </tbody>
            </table>
          </div>
        </div>
      )}
    </>
  );
}

function TradeRow({ trade: { direction, entry, exit, result, pnl_pct: pnl } }: { trade: BacktestTrade }) {
  return (
    <tr>
      <td>
        {/* Every direction but "LONG" takes the short badge. */}
        <DirectionBadge value={direction} short={direction} />
      </td>
      <td>{asSent(entry)}</td>
      <td>{asSent(exit)}</td>
      <td style={{ color: gainLossColour(result.startsWith('TP')) }}>{result}</td>
      <td className="bt-pnl" style={{ color: pnl === undefined ? undefined : gainOrLoss(pnl) }}>
        {signedPercent(pnl, 2)}
      </td>
    </tr>
  );
}
