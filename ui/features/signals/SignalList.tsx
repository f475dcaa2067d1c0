import {
  memo,
  useCallback,
  useEffect,
  useRef,
  useState,
  useSyncExternalStore,
  type KeyboardEvent,
  type MouseEvent,
} from 'react';
import { signalsApi, type TradingSignal } from '../../api';
import { signalKey, type SignalId } from '../../api/signal';
import { ActionFailure } from '../../components/ActionFailure';
import { failureMessage } from '../../format/failure';
import { formatSignalTime } from '../../format/date';
import { formatConfidence, formatPrice } from '../../format/number';
import { useHoldWhileAimed } from '../../components/holdWhileAimed';
import { Executions } from './executions';
import './signalList.css';

/** The most cards a list shows. */
export const SIGNAL_CARDS = 15;

const LEVELS = [
  ['Entry: ', 'entry_price', undefined],
  ['SL: ', 'stop_loss', 'sl'],
  ['TP1: ', 'take_profit_1', 'tp'],
  ['TP2: ', 'take_profit_2', 'tp'],
  ['TP3: ', 'take_profit_3', 'tp'],
] as const;

/** Some signals from a gap in the live channel may be missing: the note says so until dismissed. */
export interface GapNote {
  onDismiss: () => void;
}

interface SignalListProps {
  signals: TradingSignal[];
  onSignalExecuted?: (id: SignalId) => void;
  /** Told while the pointer or the keyboard focus is on the cards, so that new ones wait and none moves under it. */
  onHold?: (hold: boolean) => void;
  gap?: GapNote;
  /** Shared by the lists of one sign-in; a list without it keeps its own. */
  executions?: Executions;
  /** How many cards to show at most. */
  limit?: number;
  /** Given, a click on a card (not on its button) or Enter on it opens its signal. */
  onOpen?: (signal: TradingSignal) => void;
  /** The key of the signal shown opened, and of the one pointed out for a moment. */
  openKey?: string;
  flashKey?: string;
}

export function SignalList({
  signals,
  onSignalExecuted,
  onHold,
  gap,
  executions,
  limit = SIGNAL_CARDS,
  onOpen,
  openKey,
  flashKey,
}: SignalListProps) {
  const [own] = useState(() => new Executions());
  const tracker = executions ?? own;
  // Per signal: one request at a time for each, and none again once one has succeeded,
  // whatever the record handed in says until the caller has marked it.
  const { running, done } = useSyncExternalStore(tracker.subscribe, tracker.current);
  // Said on the card whose execute failed last, until that card is tried again.
  const [failure, setFailure] = useState<{ key: string; message: string }>();
  const holdHandlers = useHoldWhileAimed(onHold);

  // Stable, so the memoised cards are not drawn again for it.
  const latest = useRef(onSignalExecuted);
  latest.current = onSignalExecuted;
  const execute = useCallback(
    async (id: SignalId) => {
      const key = signalKey(id);
      if (key === undefined) return;
      setFailure((said) => (said?.key === key ? undefined : said));
      const outcome = await tracker.run(key, async () => {
        await signalsApi.executeSignal(id);
        latest.current?.(id);
      });
      if (outcome?.ok !== false) return;
      setFailure({ key, message: failureMessage(outcome.error, 'Not executed') });
      console.error('Execute failed:', outcome.error);
    },
    [tracker],
  );

  if (signals.length === 0) {
    return (
      <div className="empty-state">
        <p>No signals yet. Waiting for analysis...</p>
      </div>
    );
  }

  return (
    <>
      {gap && (
        <p className="signal-gap-note" role="status">
          Some signals from the connection gap may be missing.
          <button type="button" className="signal-gap-dismiss" onClick={gap.onDismiss}>
            Dismiss
          </button>
        </p>
      )}
      <div className="signals-list" {...holdHandlers}>
        {signals.slice(0, limit).map((signal, index) => {
          const key = signalKey(signal.id);
          // Keyed by identity, so a card and its button stay with their signal when others arrive.
          return (
            <SignalCard
              key={key ?? `#${index}`}
              signal={signal}
              executing={key !== undefined && running.has(key)}
              executed={signal.is_executed || (key !== undefined && done.has(key))}
              failure={key !== undefined && key === failure?.key ? failure.message : undefined}
              onExecute={execute}
              onOpen={onOpen}
              opened={key !== undefined && key === openKey}
              flashed={key !== undefined && key === flashKey}
            />
          );
        })}
      </div>
    </>
  );
}

interface SignalCardProps {
  signal: TradingSignal;
  executing: boolean;
  executed: boolean;
  failure: string | undefined;
  onExecute: (id: SignalId) => void;
  onOpen?: (signal: TradingSignal) => void;
  opened: boolean;
  flashed: boolean;
}

const CARD_ACTIONS = 'button, a, input, select, textarea';

// Drawn again only when its own signal or busy state changes.
const SignalCard = memo(function SignalCard({
  signal,
  executing,
  executed,
  failure,
  onExecute,
  onOpen,
  opened,
  flashed,
}: SignalCardProps) {
  const { id, signal_type: type = '', symbol, timeframe, confidence, reasoning } = signal;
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
  const card = useRef<HTMLDivElement>(null);
  useEffect(() => {
    // Older engines scroll without the options; jsdom has no scrolling at all.
    if (flashed) card.current?.scrollIntoView?.({ block: 'nearest' });
  }, [flashed]);
  // The card's own buttons act on their own.
  const openOnClick = (event: MouseEvent) => {
    if (!(event.target as Element).closest(CARD_ACTIONS)) onOpen?.(signal);
  };
  const openOnKey = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget || (event.key !== 'Enter' && event.key !== ' ')) return;
    event.preventDefault();
    onOpen?.(signal);
  };
  const classes = ['signal-item', kind, opened && 'signal-open', flashed && 'signal-flash'].filter(Boolean).join(' ');

  return (
    <div
      ref={card}
      className={classes}
      {...(onOpen && { tabIndex: 0, onClick: openOnClick, onKeyDown: openOnKey, 'aria-current': opened || undefined })}
    >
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
        {executed ? (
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
