import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { TradingSignal } from '../../api';
import { signalKey } from '../../api/signal';
import { TableHead } from '../../components/TableHead';
import { distanceFromEntry, rewardToRisk } from '../../format/levels';
import { formatConfidence, formatPrice } from '../../format/number';
import { formatFullSignalTime, timeAgo } from '../../format/timeAgo';
import { chartSymbolFor } from './ChartSymbolSelect';

const TARGETS = [
  ['TP1', 'take_profit_1'],
  ['TP2', 'take_profit_2'],
  ['TP3', 'take_profit_3'],
] as const;

const MINUTE = 60_000;

/** The time now, again every minute, so that "5 min ago" keeps true while the detail stays open. */
function useMinuteClock(): number {
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), MINUTE);
    return () => clearInterval(timer);
  }, []);
  return now;
}

interface SignalDetailProps {
  signal: TradingSignal;
  onClose: () => void;
  /** Opens the chart on a TradingView symbol. */
  onShowOnChart: (chartSymbol: string) => void;
}

/** One signal in full: its reasoning, its levels against the entry, when it came and what it says. */
export function SignalDetail({ signal, onClose, onShowOnChart }: SignalDetailProps) {
  const { signal_type: type = '', symbol, timeframe, confidence, reasoning } = signal;
  const kind = type.toLowerCase();
  const chartSymbol = chartSymbolFor(symbol);
  const now = useMinuteClock();
  const heading = useRef<HTMLHeadingElement>(null);
  const latestClose = useRef(onClose);
  latestClose.current = onClose;

  // The trader's focus goes to the detail, and back where it was when it closes from inside
  // (a layout effect: its clean-up runs while the detail still holds the focus).
  useLayoutEffect(() => {
    const before = document.activeElement;
    const detail = heading.current?.closest('.signal-detail');
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key === 'Escape' && !event.defaultPrevented) latestClose.current();
    };
    document.addEventListener('keydown', closeOnEscape);
    return () => {
      document.removeEventListener('keydown', closeOnEscape);
      if (before instanceof HTMLElement && detail?.contains(document.activeElement)) before.focus();
    };
  }, []);
  const key = signalKey(signal.id);
  useEffect(() => heading.current?.focus(), [key]);

  return (
    <section className="signal-detail" aria-label="Signal detail">
      <div className="signal-detail-head">
        <span className={kind ? `signal-badge ${kind}` : 'signal-badge'}>{type}</span>
        <h3 ref={heading} className="signal-detail-title" tabIndex={-1}>
          {symbol ?? '—'}
        </h3>
        <button type="button" className="signal-detail-close" aria-label="Close the detail" onClick={onClose}>
          ×
        </button>
      </div>
      <dl className="signal-detail-facts">
        <dt>Confidence</dt>
        <dd>{confidence === undefined ? '—' : `${formatConfidence(confidence)}%`}</dd>
        <dt>Timeframe</dt>
        <dd>{timeframe ?? '—'}</dd>
        <dt>Time</dt>
        <dd>
          {formatFullSignalTime(signal.created_at)}{' '}
          <span className="signal-detail-ago">{timeAgo(signal.created_at, now)}</span>
        </dd>
      </dl>
      <table className="signal-detail-levels">
        <TableHead titles={['Level', 'Price', 'From entry', 'Reward:risk']} />
        <tbody>
          <tr>
            <th scope="row">Entry</th>
            <td>{formatPrice(signal.entry_price)}</td>
            <td>—</td>
            <td>—</td>
          </tr>
          <tr className="sl">
            <th scope="row">SL</th>
            <td>{formatPrice(signal.stop_loss)}</td>
            <td>{distanceFromEntry(signal.entry_price, signal.stop_loss)}</td>
            <td>—</td>
          </tr>
          {TARGETS.map(([label, field]) => (
            <tr key={field} className="tp">
              <th scope="row">{label}</th>
              <td>{formatPrice(signal[field])}</td>
              <td>{distanceFromEntry(signal.entry_price, signal[field])}</td>
              <td>{rewardToRisk(signal.entry_price, signal.stop_loss, signal[field])}</td>
            </tr>
          ))}
        </tbody>
      </table>
      {reasoning && <p className="signal-detail-reasoning">{reasoning}</p>}
      <button
        type="button"
        className="signal-detail-chart"
        disabled={!chartSymbol}
        onClick={() => chartSymbol && onShowOnChart(chartSymbol)}
      >
        Show on chart
      </button>
    </section>
  );
}
