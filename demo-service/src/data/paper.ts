// The virtual account: paper trades opened from signals and closed at a price the user gives.
import { HttpError, notFound } from '../http/httpError.ts';
import { instrumentFor } from './instruments.ts';
import { round, type Random } from './random.ts';
import type { TradingSignal } from './signals.ts';

export interface PaperTrade {
  id: number;
  signal_id: number;
  symbol: string;
  direction: 'LONG' | 'SHORT';
  status: string;
  entry_price: number;
  stop_loss: number | null;
  take_profit_1: number | null;
  size_usdt: number;
  opened_at: string;
  exit_price: number | null;
  pnl_pct: number | null;
  pnl_usdt: number | null;
  closed_at: string | null;
}

export const CLOSING_STATUSES = ['CLOSED', 'TP_HIT', 'SL_HIT', 'CANCELLED'] as const;

const INITIAL_BALANCE = 10_000;

export class PaperBook {
  /** Newest first. */
  private readonly trades: PaperTrade[] = [];
  private lastId = 0;

  /** Starts with a short history: the older directional signals, most closed and two still open. */
  constructor(random: Random, history: readonly TradingSignal[]) {
    const directional = history
      .filter((signal) => signal.signal_type !== 'NEUTRAL')
      .slice(0, 6)
      .reverse();
    directional.forEach((signal, index) => {
      const trade = this.open(signal, 100 * random.int(1, 5), new Date(signal.created_at));
      if (index < directional.length - 2) {
        const move = random.between(-0.025, 0.035);
        const exit = signal.entry_price * (1 + (trade.direction === 'LONG' ? move : -move));
        this.close(
          trade.id,
          round(exit, instrumentFor(signal.symbol).decimals),
          random.pick(CLOSING_STATUSES.slice(0, 3)),
        );
      }
    });
  }

  open(signal: TradingSignal, sizeUsdt: number, openedAt = new Date()): PaperTrade {
    if (signal.signal_type === 'NEUTRAL') throw new HttpError(400, 'A NEUTRAL signal has no direction to trade');
    if (sizeUsdt > this.available()) throw new HttpError(400, 'Insufficient virtual balance');
    const trade: PaperTrade = {
      id: ++this.lastId,
      signal_id: signal.id,
      symbol: signal.symbol,
      direction: signal.signal_type,
      status: 'OPEN',
      entry_price: signal.entry_price,
      stop_loss: signal.stop_loss,
      take_profit_1: signal.take_profit_1,
      size_usdt: sizeUsdt,
      opened_at: openedAt.toISOString(),
      exit_price: null,
      pnl_pct: null,
      pnl_usdt: null,
      closed_at: null,
    };
    this.trades.unshift(trade);
    return { ...trade };
  }

  close(id: number, exitPrice: number, status: string): PaperTrade {
    const trade = this.trades.find((candidate) => candidate.id === id);
    if (!trade) throw notFound('Trade');
    if (trade.status !== 'OPEN') throw new HttpError(400, 'Trade is already closed');
    const side = trade.direction === 'LONG' ? 1 : -1;
    const pnlPct = ((exitPrice - trade.entry_price) / trade.entry_price) * 100 * side;
    Object.assign(trade, {
      status,
      exit_price: exitPrice,
      pnl_pct: round(pnlPct, 2),
      pnl_usdt: round((trade.size_usdt * pnlPct) / 100, 2),
      closed_at: new Date().toISOString(),
    });
    return { ...trade };
  }

  list(status?: string): PaperTrade[] {
    return this.trades
      .filter((trade) => status === undefined || trade.status === status)
      .map((trade) => ({ ...trade }));
  }

  balance(): Record<string, number> {
    const closed = this.trades.filter((trade) => trade.status !== 'OPEN');
    const realised = closed.reduce((sum, trade) => sum + (trade.pnl_usdt ?? 0), 0);
    const wins = closed.filter((trade) => (trade.pnl_usdt ?? 0) > 0).length;
    return {
      initial_balance: INITIAL_BALANCE,
      current_balance: round(INITIAL_BALANCE + realised, 2),
      total_pnl_usdt: round(realised, 2),
      total_pnl_pct: round((realised / INITIAL_BALANCE) * 100, 2),
      win_rate: closed.length === 0 ? 0 : round(wins / closed.length, 4),
      open_trades: this.trades.length - closed.length,
      closed_trades: closed.length,
    };
  }

  /** Balance not tied up in open trades. */
  private available(): number {
    const committed = this.trades
      .filter((trade) => trade.status === 'OPEN')
      .reduce((sum, trade) => sum + trade.size_usdt, 0);
    return this.balance().current_balance! - committed;
  }
}
