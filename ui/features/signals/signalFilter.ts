// Which signals the Signals page lists once the trader narrows it.
import { asRecord, asString } from '../../api/read';
import { signalKey, type TradingSignal } from '../../api/signal';
import { parseServiceTime } from '../../format/date';
import type { NarrowedBy } from '../../format/filterHeading';

export const DIRECTIONS = ['LONG', 'SHORT', 'NEUTRAL'] as const;
export type Direction = (typeof DIRECTIONS)[number];

/** The minimum confidences offered, in whole per cent. */
export const CONFIDENCE_STEPS = [50, 60, 70, 80, 90] as const;

/** An absent field lets every signal through. */
export interface SignalFilter extends NarrowedBy {
  direction?: Direction;
}

/** Whether anything narrows the list at all. */
export function isNarrowed({ symbol, direction, timeframe, minConfidence, search }: SignalFilter): boolean {
  return !!(symbol || direction || timeframe || minConfidence || search?.trim());
}

/**
 * The test a signal must pass: its symbol, direction and timeframe as chosen, its confidence as
 * shown (a whole per cent) at least the minimum, and every word searched for found, in any case,
 * in its symbol or its reasoning.
 */
export function signalMatcher(filter: SignalFilter): (signal: TradingSignal) => boolean {
  const { symbol, direction, timeframe, minConfidence } = filter;
  const words = (filter.search ?? '').toLowerCase().split(/\s+/).filter(Boolean);
  return (signal) => {
    if (symbol && signal.symbol !== symbol) return false;
    if (direction && signal.signal_type?.toUpperCase() !== direction) return false;
    if (timeframe && signal.timeframe !== timeframe) return false;
    if (minConfidence) {
      const { confidence } = signal;
      if (confidence === undefined || Math.round(confidence * 100) < minConfidence) return false;
    }
    if (words.length === 0) return true;
    const text = `${signal.symbol ?? ''} ${signal.reasoning ?? ''}`.toLowerCase();
    return words.every((word) => text.includes(word));
  };
}

const timeOf = (signal: TradingSignal) => parseServiceTime(signal.created_at)?.getTime() ?? -Infinity;

/**
 * Two lists, each newest first, as one: a signal in both once, as `held` has it (that record knows
 * it was executed here); ties keep `held` first.
 */
export function joinNewestFirst(held: TradingSignal[], fetched: TradingSignal[]): TradingSignal[] {
  const heldKeys = new Set(held.map((signal) => signalKey(signal.id)));
  const extra = fetched.filter((signal) => {
    const key = signalKey(signal.id);
    return key === undefined || !heldKeys.has(key);
  });
  const joined: TradingSignal[] = [];
  let h = 0;
  let f = 0;
  while (h < held.length || f < extra.length) {
    const takeHeld = f >= extra.length || (h < held.length && timeOf(held[h]!) >= timeOf(extra[f]!));
    joined.push(takeHeld ? held[h++]! : extra[f++]!);
  }
  return joined;
}

/** The distinct texts a field holds across the signals, sorted: the choices of a filter. */
export function choicesOf(signals: TradingSignal[], field: 'symbol' | 'timeframe'): string[] {
  const seen = new Set<string>();
  for (const signal of signals) {
    const value = signal[field];
    if (value) seen.add(value);
  }
  return [...seen].sort();
}

/** The filters kept for the next visit: the search is not kept. Anything unreadable is left out. */
export function readKeptFilter(stored: string | null): SignalFilter {
  let fields: Record<string, unknown> | undefined;
  try {
    fields = asRecord(JSON.parse(stored ?? 'null'));
  } catch {
    return {};
  }
  if (!fields) return {};
  const direction = DIRECTIONS.find((d) => d === fields.direction);
  const minConfidence = CONFIDENCE_STEPS.find((step) => step === fields.minConfidence);
  const text = (v: unknown) => asString(v) || undefined;
  return { symbol: text(fields.symbol), direction, timeframe: text(fields.timeframe), minConfidence };
}

export function keptFilterText({ symbol, direction, timeframe, minConfidence }: SignalFilter): string {
  return JSON.stringify({ symbol, direction, timeframe, minConfidence });
}
