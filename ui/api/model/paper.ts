// The paper account, its trades and the signals offered for a paper trade, read from the service's answers.
// A missing or mistyped field reads as absent; the view decides how an absent value looks.
import { asArray, asNumber, asRecord, asString } from '../read';
import type { TradingSignal } from '../signal';

/** A trade or signal id as the service sent it: only a number or a text can address one. */
export type Id = number | string;

export interface PaperBalance {
  currentBalance?: number;
  totalPnlUsdt?: number;
  /** Already in per cent. */
  totalPnlPct?: number;
  /** Fraction from 0 to 1. */
  winRate?: number;
  openTrades?: number;
  closedTrades?: number;
}

export interface PaperTrade {
  id?: Id;
  symbol?: string;
  direction?: string;
  /** Only the status "OPEN" is open; every other one, or none, counts as closed. */
  open: boolean;
  entryPrice?: number;
  stopLoss?: number;
  takeProfit1?: number;
  exitPrice?: number;
  /** Already in per cent. */
  pnlPct?: number;
}

/** The figures and trades of one reload, always taken together. */
export interface PaperAccount {
  balance: PaperBalance;
  trades: PaperTrade[];
}

/** What a signal shows in the paper offer list. */
export interface SignalOffer {
  id?: Id;
  side?: string;
  symbol?: string;
  timeframe?: string;
  /** Fraction from 0 to 1. */
  confidence?: number;
}

/** How many signals are offered for a paper trade: the newest directional ones. */
export const PAPER_OFFERS = 5;
export const isOffered = (signal: TradingSignal) => signal.signal_type !== 'NEUTRAL';

const readId = (v: unknown): Id | undefined => asNumber(v) ?? asString(v);

/** Anything but an object reads as an account with no figures. */
export function readBalance(answer: unknown): PaperBalance {
  const fields = asRecord(answer) ?? {};
  return {
    currentBalance: asNumber(fields.current_balance),
    totalPnlUsdt: asNumber(fields.total_pnl_usdt),
    totalPnlPct: asNumber(fields.total_pnl_pct),
    winRate: asNumber(fields.win_rate),
    openTrades: asNumber(fields.open_trades),
    closedTrades: asNumber(fields.closed_trades),
  };
}

/** Nothing for an answer that is not an object. */
export function readTrade(answer: unknown): PaperTrade | undefined {
  const fields = asRecord(answer);
  return (
    fields && {
      id: readId(fields.id),
      symbol: asString(fields.symbol),
      direction: asString(fields.direction),
      open: fields.status === 'OPEN',
      entryPrice: asNumber(fields.entry_price),
      stopLoss: asNumber(fields.stop_loss),
      takeProfit1: asNumber(fields.take_profit_1),
      exitPrice: asNumber(fields.exit_price),
      pnlPct: asNumber(fields.pnl_pct),
    }
  );
}

/** The trades in the service's order; entries that are not objects are left out. */
export const readTrades = (answer: unknown): PaperTrade[] => asArray(answer).flatMap((t) => readTrade(t) ?? []);

export const readOffer = (signal: TradingSignal): SignalOffer => ({
  id: readId(signal.id),
  side: asString(signal.signal_type),
  symbol: asString(signal.symbol),
  timeframe: asString(signal.timeframe),
  confidence: asNumber(signal.confidence),
});

/** The first directional signals of the list, in its order (newest first). */
export const paperOffers = (signals: readonly TradingSignal[]): SignalOffer[] =>
  signals.filter(isOffered).slice(0, PAPER_OFFERS).map(readOffer);
