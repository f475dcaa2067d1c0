import type { Id } from '../../api/model/paper';
import { signalKey, type TradingSignal } from '../../api/signal';
import { ActionFailure } from '../../components/ActionFailure';
import { SideBadge } from '../../components/SideBadge';
import { formatConfidence } from '../../format/number';
import { useHoldWhileAimed } from '../../components/holdWhileAimed';
import { failureOn, type RowFailure } from './usePaperAccount';

interface SignalOffersProps {
  offers: TradingSignal[];
  /** The signals whose open request is under way: their buttons read "...". */
  openingKeys: ReadonlySet<string>;
  /** The last open's failure, said on its signal's row. */
  failure: RowFailure;
  onOpen: (id: Id) => void;
  /** Told while the pointer or the keyboard focus is on the offers, so that new ones wait and none moves under it. */
  onHold?: (hold: boolean) => void;
}

/** The "+ Paper" row of each offered signal; nothing when none is offered. */
export function SignalOffers({ offers, openingKeys, failure, onOpen, onHold }: SignalOffersProps) {
  const holdHandlers = useHoldWhileAimed(onHold);
  if (offers.length === 0) return null;
  return (
    <div className="paper-signals" {...holdHandlers}>
      <div className="paper-sig-title">Open paper trade from AI signal:</div>
      {offers.map(({ id, signal_type, symbol, timeframe, confidence }, index) => {
        const key = signalKey(id);
        const busy = key !== undefined && openingKeys.has(key);
        return (
          // Keyed by identity, so a row and its button stay with their signal when others arrive.
          <div key={key ?? `#${index}`} className="paper-sig-row">
            <SideBadge value={signal_type} long="LONG" />
            <span className="sm-symbol">{symbol}</span>
            <span className="sm-date">{`${timeframe ?? ''} · ${formatConfidence(confidence)}% conf`}</span>
            <button
              type="button"
              className="quick-chip"
              disabled={busy || id === undefined}
              onClick={() => id !== undefined && onOpen(id)}
            >
              {busy ? '...' : '+ Paper'}
            </button>
            <ActionFailure message={failureOn(failure, id)} />
          </div>
        );
      })}
    </div>
  );
}
