import type { TradingSignal } from '../../api';

/** How many signals are offered for a paper trade: the newest directional ones. */
export const PAPER_OFFERS = 5;
export const isOffered = (signal: TradingSignal) => signal.signal_type !== 'NEUTRAL';

/** The first directional signals of the list, in its order (newest first). */
export const paperOffers = (signals: readonly TradingSignal[]): TradingSignal[] =>
  signals.filter(isOffered).slice(0, PAPER_OFFERS);
