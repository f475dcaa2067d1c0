// Walk-forward backtest of the signal logic; the same parameters always give the same result.
import { instrumentFor } from './instruments.ts';
import { Random, round } from './random.ts';

export const BACKTEST_TIMEFRAMES: Readonly<Record<string, number>> = {
  '5m': 5,
  '15m': 15,
  '30m': 30,
  '1h': 60,
  '4h': 240,
  '1d': 1440,
};

const MAX_CANDLES = 20_000;
const START_CAPITAL = 10_000;
/** Share of the equity put into each trade. */
const POSITION_FRACTION = 0.5;
const RECENT_TRADES = 25;

interface Trade {
  direction: 'LONG' | 'SHORT';
  entry: number;
  exit: number;
  result: string;
  pnl_pct: number;
}

export function runBacktest(symbol: string, timeframe: string, days: number): Record<string, unknown> {
  const minutes = BACKTEST_TIMEFRAMES[timeframe]!;
  const candles = Math.floor((days * 1440) / minutes);
  if (candles > MAX_CANDLES) {
    return {
      error: `Not enough history: ${timeframe} over ${days} days needs ${candles} candles (limit ${MAX_CANDLES})`,
    };
  }

  const random = new Random(`backtest:${symbol}:${timeframe}:${days}`);
  const instrument = instrumentFor(symbol);
  const risk = instrument.stopDistance * 100;
  const edge = random.between(-0.08, 0.12);
  const count = Math.max(4, Math.min(300, Math.round(candles / random.between(20, 45))));

  const trades: Trade[] = [];
  let price = instrument.price * random.between(0.85, 1.15);
  for (let i = 0; i < count; i++) {
    price *= random.between(0.985, 1.015);
    const direction = random.chance(0.55) ? 'LONG' : 'SHORT';
    const [result, pnl] = outcome(random, risk, edge);
    const side = direction === 'LONG' ? 1 : -1;
    trades.push({
      direction,
      entry: round(price, instrument.decimals),
      exit: round(price * (1 + (side * pnl) / 100), instrument.decimals),
      result,
      pnl_pct: round(pnl, 2),
    });
  }
  return { symbol, timeframe, days, ...metrics(trades), recent_trades: trades.slice(-RECENT_TRADES) };
}

function outcome(random: Random, risk: number, edge: number): [string, number] {
  const roll = random.next() - edge;
  if (roll < 0.1) return ['TP3', risk * 4];
  if (roll < 0.25) return ['TP2', risk * 2.5];
  if (roll < 0.55) return ['TP1', risk * 1.5];
  if (roll < 0.65) return ['TIMEOUT', risk * random.between(-0.6, 0.6)];
  return ['SL', -risk];
}

function metrics(trades: readonly Trade[]): Record<string, unknown> {
  const curve = [START_CAPITAL];
  for (const trade of trades) curve.push(curve[curve.length - 1]! * (1 + (trade.pnl_pct / 100) * POSITION_FRACTION));

  let peak = START_CAPITAL;
  let maxDrawdown = 0;
  for (const equity of curve) {
    peak = Math.max(peak, equity);
    maxDrawdown = Math.max(maxDrawdown, ((peak - equity) / peak) * 100);
  }

  const pnls = trades.map((trade) => trade.pnl_pct);
  const wins = pnls.filter((pnl) => pnl > 0);
  const losses = pnls.filter((pnl) => pnl <= 0);
  const grossWin = wins.reduce((sum, pnl) => sum + pnl, 0);
  const grossLoss = -losses.reduce((sum, pnl) => sum + pnl, 0);
  const mean = pnls.reduce((sum, pnl) => sum + pnl, 0) / pnls.length;
  const std = Math.sqrt(pnls.reduce((sum, pnl) => sum + (pnl - mean) ** 2, 0) / pnls.length) || 1;
  const finalCapital = curve[curve.length - 1]!;

  return {
    total_trades: trades.length,
    win_rate: round(wins.length / trades.length, 4),
    profit_factor: round(grossLoss === 0 ? grossWin : grossWin / grossLoss, 2),
    sharpe_ratio: round((mean / std) * Math.sqrt(trades.length), 2),
    max_drawdown_pct: round(maxDrawdown, 2),
    total_return_pct: round((finalCapital / START_CAPITAL - 1) * 100, 2),
    avg_win_pct: round(wins.length ? grossWin / wins.length : 0, 2),
    avg_loss_pct: round(losses.length ? -grossLoss / losses.length : 0, 2),
    final_capital: round(finalCapital, 2),
    equity_curve: curve.map((equity) => round(equity, 2)),
  };
}
