import type { TradingSignal } from '../api/signal';

/** How many signals there are. */
export interface SignalTally {
  /** Signals held, those held back from the lists included. */
  readonly count: number;
  /** Distinct signals since the last reload; above `count` only once the oldest had to go. */
  readonly total: number;
}

/** What the views see of the signals at one moment. */
export interface SignalFeed extends SignalTally {
  /** The newest signals the lists may show, newest first, at most `limit`, those `keep` accepts. */
  newest(limit: number, keep?: (signal: TradingSignal) => boolean): TradingSignal[];
  /** A catch-up found none of the signals held: some from the gap before it may be missing. */
  readonly gap: boolean;
}
