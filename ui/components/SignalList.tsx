import { useEffect, useRef, useState } from 'react';
import { signalsApi, type TradingSignal } from '../api';
import { asNumber, asString } from '../api/read';
import { formatSignalTime } from '../format/date';
import { formatConfidence, formatPrice } from '../format/number';

type SignalId = TradingSignal['id'];

const MAX_CARDS = 15;

const LEVELS = [
  ['Entry: ', 'entry_price', undefined],
  ['SL: ', 'stop_loss', 'sl'],
  ['TP1: ', 'take_profit_1', 'tp'],
  ['TP2: ', 'take_profit_2', 'tp'],
  ['TP3: ', 'take_profit_3', 'tp'],
] as const;

interface SignalListProps {
  signals: TradingSignal[];
  onSignalExecuted?: (id: SignalId) => void;
}

export function SignalList({ signals, onSignalExecuted }: SignalListProps) {
  // One marker for the whole list: the first request to end clears it.
  const [executingId, setExecutingId] = useState<SignalId>();

  if (signals.length === 0) {
    return (
      <div className="empty-state">
        <p>No signals yet. Waiting for analysis...</p>
      </div>
    );
  }

  const execute = async (id: SignalId) => {
    setExecutingId(id);
    try {
      await signalsApi.executeSignal(id);
      onSignalExecuted?.(id);
    } catch (error) {
      console.error('Execute failed:', error);
    } finally {
      setExecutingId(undefined);
    }
  };

  return (
    <div className="signals-list">
      {signals.slice(0, MAX_CARDS).map((signal, index) => (
        // Position, not id: one answer may hold two records with the same id.
        <SignalCard key={index} signal={signal} executingId={executingId} onExecute={execute} />
      ))}
    </div>
  );
}

interface SignalCardProps {
  signal: TradingSignal;
  executingId: SignalId | undefined;
  onExecute: (id: SignalId) => void;
}

function SignalCard({ signal, executingId, onExecute }: SignalCardProps) {
  const type = asString(signal.signal_type) ?? '';
  const kind = type.toLowerCase();
  const id = asNumber(signal.id) ?? asString(signal.id);
  const reasoning = asString(signal.reasoning);
  const executing = id !== undefined && id === executingId;
  // The button is disabled while the request runs, which drops the keyboard focus; when it
  // ends, focus goes back to the card's action: "Executed" on success, the button otherwise.
  const action = useRef<HTMLElement | null>(null);
  const keepAction = (element: HTMLElement | null) => {
    action.current = element;
  };
  const wasExecuting = useRef(false);
  useEffect(() => {
    if (executing) wasExecuting.current = true;
    else if (wasExecuting.current) {
      wasExecuting.current = false;
      action.current?.focus();
    }
  }, [executing]);

  return (
    <div className={kind ? `signal-item ${kind}` : 'signal-item'}>
      <div className="signal-header">
        <span className={kind ? `signal-badge ${kind}` : 'signal-badge'}>{type}</span>
        <span className="signal-symbol">{asString(signal.symbol)}</span>
        <span className="signal-timeframe">{asString(signal.timeframe)}</span>
        <span className="signal-confidence">{confidenceText(signal.confidence)}</span>
      </div>
      <div className="signal-levels">
        {LEVELS.map(([label, field, itemClass]) => (
          <span key={field} className={itemClass}>
            {label}
            <strong>{formatPrice(signal[field])}</strong>
          </span>
        ))}
      </div>
      <div className="signal-footer" aria-live="polite">
        <span className="signal-time">{formatSignalTime(signal.created_at)}</span>
        {signal.is_executed === true ? (
          <span ref={keepAction} className="executed-badge" tabIndex={-1}>
            Executed
          </span>
        ) : (
          // A record without a usable id cannot be addressed on the service.
          <button
            ref={keepAction}
            type="button"
            className="execute-btn"
            disabled={executing || id === undefined}
            onClick={() => id !== undefined && onExecute(id)}
          >
            {executing ? 'Executing...' : 'Execute'}
          </button>
        )}
      </div>
      {reasoning && <p className="signal-reasoning">{reasoning}</p>}
    </div>
  );
}

function confidenceText(confidence: unknown): string {
  return asNumber(confidence) === undefined ? '—' : `${formatConfidence(confidence)}%`;
}
