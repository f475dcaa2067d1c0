// The paper account and its trades, read from the service's answers.
// A missing or mistyped field reads as absent; the view decides how an absent value looks.
import { asArray, asFields, asId, asRecord, asString, numbersOf } from '../read';

/** A trade or signal id as the service sent it: only a number or a text can address one. */
export type Id = number | string;

export interface PaperBalance {
  current_balance?: number;
  total_pnl_usdt?: number;
  /** Already in per cent. */
  total_pnl_pct?: number;
  /** Fraction from 0 to 1. */
  win_rate?: number;
  open_trades?: number;
  closed_trades?: number;
}

export interface PaperTrade {
  id?: Id;
  symbol?: string;
  direction?: string;
  /** Only the status "OPEN" is open; every other one, or none, counts as closed. */
  open: boolean;
  entry_price?: number;
  stop_loss?: number;
  take_profit_1?: number;
  exit_price?: number;
  /** Already in per cent. */
  pnl_pct?: number;
}

/** The figures and trades of one reload, always taken together. */
export interface PaperAccount {
  balance: PaperBalance;
  trades: PaperTrade[];
}

const BALANCE_FIGURES = [
  'current_balance',
  'total_pnl_usdt',
  'total_pnl_pct',
  'win_rate',
  'open_trades',
  'closed_trades',
] as const;
const TRADE_FIGURES = ['entry_price', 'stop_loss', 'take_profit_1', 'exit_price', 'pnl_pct'] as const;

/** Anything but an object reads as an account with no figures. */
export const readBalance = (answer: unknown): PaperBalance => numbersOf(asFields(answer), BALANCE_FIGURES);

/** Nothing for an answer that is not an object. */
export function readTrade(answer: unknown): PaperTrade | undefined {
  const fields = asRecord(answer);
  return (
    fields && {
      id: asId(fields.id),
      symbol: asString(fields.symbol),
      direction: asString(fields.direction),
      open: fields.status === 'OPEN',
      ...numbersOf(fields, TRADE_FIGURES),
    }
  );
}

/** The trades in the service's order; entries that are not objects are left out. */
export const readTrades = (answer: unknown): PaperTrade[] => asArray(answer).flatMap((t) => readTrade(t) ?? []);
