// Metals, energy and grains, with year-to-date return and next-month projection.
import { round, type Random } from './random.ts';

const COMMODITIES: readonly [string, number][] = [
  ['XAU/USD', 2365.8],
  ['XAG/USD', 29.45],
  ['WTI/USD', 78.6],
  ['NG/USD', 2.71],
  ['XPT/USD', 1012.4],
  ['XPD/USD', 968.2],
  ['CORN/USD', 4.52],
  ['WHEAT/USD', 6.18],
  ['COPPER/USD', 4.61],
  ['BRENT/USD', 82.9],
];

export function generateCommodities(random: Random): Record<string, unknown> {
  return {
    commodities: COMMODITIES.map(([symbol, price]) => ({
      symbol,
      current_price: round(price * random.between(0.98, 1.02), 2),
      ytd_return_pct: round(random.between(-18, 24), 2),
      projected_next_month_pct: round(random.between(-4.5, 5.5), 2),
      signal: random.pick(['BUY', 'SELL', 'HOLD']),
    })),
  };
}
