// The account's 30-day performance and the best assets of the last 3 days.
import { round, type Random } from './random.ts';

export interface Ranking {
  symbol: string;
  score: number;
  avg_profit_pct: number;
  win_rate: number;
  total_trades: number;
  sharpe_ratio: number;
}

const RANKED_SYMBOLS = [
  'BTC/USDT',
  'ETH/USDT',
  'SOL/USDT',
  'BNB/USDT',
  'XRP/USDT',
  'XAU/USD',
  'XAG/USD',
  'WTI/USD',
  'EUR/USD',
  'GBP/USD',
  'USD/JPY',
  'AVAX/USDT',
];

export function generateRankings(random: Random): Ranking[] {
  return RANKED_SYMBOLS.map((symbol) => {
    const winRate = round(random.between(0.32, 0.78), 3);
    const avgProfit = round(random.between(-1.8, 3.2), 2);
    const sharpe = round(random.between(-0.6, 2.8), 2);
    return {
      symbol,
      score: round(Math.max(0, winRate * 60 + avgProfit * 8 + sharpe * 6), 1),
      avg_profit_pct: avgProfit,
      win_rate: winRate,
      total_trades: random.int(3, 24),
      sharpe_ratio: sharpe,
    };
  }).sort((a, b) => b.score - a.score);
}

export function generatePerformance(random: Random): Record<string, number> {
  const totalTrades = random.int(18, 64);
  const wins = Math.round(totalTrades * random.between(0.45, 0.68));
  const avgProfit = round(random.between(-0.4, 1.6), 2);
  return {
    period_days: 30,
    total_trades: totalTrades,
    winning_trades: wins,
    losing_trades: totalTrades - wins,
    win_rate: round(wins / totalTrades, 4),
    total_profit_pct: round(avgProfit * totalTrades, 2),
    avg_profit_per_trade: avgProfit,
    best_trade_pct: round(random.between(4, 12), 2),
    worst_trade_pct: round(-random.between(2, 6), 2),
  };
}
