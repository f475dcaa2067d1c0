import { asNumber, asRecord, asString } from './read';

/** A trading signal as the service returns and pushes it; extra fields ride along untouched. */
export interface TradingSignal {
  id: number | string;
  symbol: string;
  timeframe: string;
  /** "LONG", "SHORT" or "NEUTRAL", shown as sent. */
  signal_type: string;
  /** Fraction from 0 to 1. */
  confidence: number;
  entry_price?: number | null;
  stop_loss?: number | null;
  take_profit_1?: number | null;
  take_profit_2?: number | null;
  take_profit_3?: number | null;
  reasoning?: string | null;
  /** ISO 8601; without offset it is local time. */
  created_at: string;
  /** Absent counts as false. */
  is_executed?: boolean;
  [field: string]: unknown;
}

/**
 * The identity of a signal whatever JSON type its id came in: 123 and "123" are one signal.
 * Nothing for an id that cannot address a signal.
 */
export function signalKey(id: unknown): string | undefined {
  if (typeof id === 'number') return Number.isFinite(id) ? String(id) : undefined;
  return typeof id === 'string' && id !== '' ? id : undefined;
}

/** What a signal's card reads of it, whatever its fields hold. */
export interface SignalFace {
  /** Nothing for an id that is neither a finite number nor a text. */
  id?: number | string;
  /** The type as sent; "" when it is not a text. */
  type: string;
  symbol?: string;
  timeframe?: string;
  confidence?: number;
  reasoning?: string;
}

export function readSignalFace(signal: TradingSignal): SignalFace {
  return {
    id: asNumber(signal.id) ?? asString(signal.id),
    type: asString(signal.signal_type) ?? '',
    symbol: asString(signal.symbol),
    timeframe: asString(signal.timeframe),
    confidence: asNumber(signal.confidence),
    reasoning: asString(signal.reasoning),
  };
}

/** The entries of a list of signals that can be shown: those that are objects. */
export const signalRecords = (list: readonly unknown[]): TradingSignal[] =>
  list.filter((entry): entry is TradingSignal => asRecord(entry) !== undefined);
