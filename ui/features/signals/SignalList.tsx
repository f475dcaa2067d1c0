import { memo, useCallback, useEffect, useRef, useState } from 'react';
import { signalsApi, type TradingSignal } from '../../api';
import { readSignalFace, signalKey } from '../../api/signal';
import { ActionFailure } from '../../components/ActionFailure';
import { useAction } from '../../components/useAction';
import { formatSignalTime } from '../../format/date';
import { formatConfidence, formatPrice } from '../../format/number';
import { holdWhilePointed, useReleaseOnUnmount } from '../../components/holdWhilePointed';

type SignalId = TradingSignal['id'];

/** The most cards a list shows. */
export const SIGNAL_CARDS = 15;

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
  /** Told while the pointer is over the cards, so that new ones wait and none moves under it. */
  onHold?: (hold: boolean) => void;
}

export function SignalList({ signals, onSignalExecuted, onHold }: SignalListProps) {
  // One marker for the whole list: the first request to end clears it.
  const [executingId, setExecutingId] = useState<SignalId>();
  const { busy, failure, run } = useAction(
    async (id: SignalId) => {
      await signalsApi.executeSignal(id);
      onSignalExecuted?.(id);
    },
    { failed: 'Not executed' },
  );
  useReleaseOnUnmount(onHold);

  // Stable, so the memoised cards are not drawn again for it.
  const execute = useCallback(
    async (id: SignalId) => {
      setExecutingId(id);
      const outcome = await run(id);
      if (!outcome.ok) console.error('Execute failed:', outcome.error);
    },
    [run],
  );

  if (signals.length === 0) {
    return (
      <div className="empty-state">
        <p>No signals yet. Waiting for analysis...</p>
      </div>
    );
  }

  const executingKey = busy ? signalKey(executingId) : undefined;
  // A failure is said on the card whose execute was pressed last.
  const failedKey = failure === undefined ? undefined : signalKey(executingId);
  return (
    <div className="signals-list" {...holdWhilePointed(onHold)}>
      {signals.slice(0, SIGNAL_CARDS).map((signal, index) => {
        const key = signalKey(signal.id);
        // Keyed by identity, so a card and its button stay with their signal when others arrive.
        return (
          <SignalCard
            key={key ?? `#${index}`}
            signal={signal}
            executing={key !== undefined && key === executingKey}
            failure={key !== undefined && key === failedKey ? failure : undefined}
            onExecute={execute}
          />
        );
      })}
    </div>
  );
}

interface SignalCardProps {
  signal: TradingSignal;
  executing: boolean;
  failure: string | undefined;
  onExecute: (id: SignalId) => void;
}

// Drawn again only when its own signal or busy state changes.
const SignalCard = memo(function SignalCard({ signal, executing, failure, onExecute }: SignalCardProps) {
  const { id, type, symbol, timeframe, confidence, reasoning } = readSignalFace(signal);
  const kind = type.toLowerCase();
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
        <span className="signal-symbol">{symbol}</span>
        <span className="signal-timeframe">{timeframe}</span>
        <span className="signal-confidence">{confidence === undefined ? '—' : `${formatConfidence(confidence)}%`}</span>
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
        <ActionFailure message={failure} />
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
});
