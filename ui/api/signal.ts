import { asArray, asBoolean, asId, asNumber, asRecord, asString } from './read';

/**
 * A trading signal as read from the service's answers and pushes, under the service's field
 * names. A field that is missing or of the wrong type reads as no value; fields the views do not
 * read are left behind.
 */
/** What addresses a signal on the service, in the JSON type the service gave it. */
export type SignalId = number | string;

export interface TradingSignal {
  /** Nothing for an id that is neither a finite number nor a text. */
  id?: SignalId;
  symbol?: string;
  timeframe?: string;
  /** "LONG", "SHORT" or "NEUTRAL", shown as sent. */
  signal_type?: string;
  /** Fraction from 0 to 1. */
  confidence?: number;
  entry_price?: number;
  stop_loss?: number;
  take_profit_1?: number;
  take_profit_2?: number;
  take_profit_3?: number;
  reasoning?: string;
  /** ISO 8601; without offset it is local time. */
  created_at?: string;
  /** Absent counts as false. */
  is_executed: boolean;
}

/**
 * Nothing for a record that is not an object, which no view could list; any object is a signal,
 * one without an id included (it is shown, but cannot be addressed on the service).
 */
export function readSignal(record: unknown): TradingSignal | undefined {
  const fields = asRecord(record);
  return (
    fields && {
      id: asId(fields.id),
      symbol: asString(fields.symbol),
      timeframe: asString(fields.timeframe),
      signal_type: asString(fields.signal_type),
      confidence: asNumber(fields.confidence),
      entry_price: asNumber(fields.entry_price),
      stop_loss: asNumber(fields.stop_loss),
      take_profit_1: asNumber(fields.take_profit_1),
      take_profit_2: asNumber(fields.take_profit_2),
      take_profit_3: asNumber(fields.take_profit_3),
      reasoning: asString(fields.reasoning),
      created_at: asString(fields.created_at),
      is_executed: asBoolean(fields.is_executed) ?? false,
    }
  );
}

/** The signals of a list in its order; entries that are not objects are left out. */
export const readSignals = (list: unknown): TradingSignal[] =>
  asArray(list).flatMap((entry) => readSignal(entry) ?? []);

/**
 * The identity of a signal whatever JSON type its id came in: 123 and "123" are one signal.
 * Nothing for an id that cannot address a signal.
 */
export function signalKey(id: SignalId | undefined): string | undefined {
  if (typeof id === 'number') return Number.isFinite(id) ? String(id) : undefined;
  return id === '' ? undefined : id;
}
