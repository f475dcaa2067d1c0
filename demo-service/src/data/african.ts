// Daily analysis of stocks listed on African exchanges, with monthly projections.
import { round, type Random } from './random.ts';

interface Listing {
  symbol: string;
  name: string;
  exchange: string;
  country: string;
  currency: string;
  price: number;
  /** Why the data feed had nothing for this stock today, if it had nothing. */
  error?: string;
}

const LISTINGS: readonly Listing[] = [
  { symbol: 'NPN.JO', name: 'Naspers', exchange: 'JSE', country: 'South Africa', currency: 'ZAR', price: 3412.5 },
  { symbol: 'MTN.JO', name: 'MTN Group', exchange: 'JSE', country: 'South Africa', currency: 'ZAR', price: 92.18 },
  {
    symbol: 'SBK.JO',
    name: 'Standard Bank Group',
    exchange: 'JSE',
    country: 'South Africa',
    currency: 'ZAR',
    price: 187.4,
  },
  { symbol: 'DANGCEM.LG', name: 'Dangote Cement', exchange: 'NGX', country: 'Nigeria', currency: 'NGN', price: 612.3 },
  {
    symbol: 'GTCO.LG',
    name: 'Guaranty Trust Holding',
    exchange: 'NGX',
    country: 'Nigeria',
    currency: 'NGN',
    price: 41.85,
  },
  { symbol: 'SNTS.BC', name: 'Sonatel', exchange: 'BRVM', country: 'Senegal', currency: 'XOF', price: 18950 },
  {
    symbol: 'ORAC.BC',
    name: 'Orange Côte d’Ivoire',
    exchange: 'BRVM',
    country: 'Côte d’Ivoire',
    currency: 'XOF',
    price: 14200,
    error: 'No data returned by yfinance for ORAC.BC',
  },
  { symbol: 'MTNGH.GH', name: 'MTN Ghana', exchange: 'GSE', country: 'Ghana', currency: 'GHS', price: 1.64 },
  {
    symbol: 'GCB.GH',
    name: 'GCB Bank',
    exchange: 'GSE',
    country: 'Ghana',
    currency: 'GHS',
    price: 5.2,
    error: 'Insufficient price history (12 days) for analysis',
  },
];

export function generateAfrican(random: Random, now = new Date()): Record<string, unknown> {
  return {
    data: LISTINGS.map((listing) => (listing.error === undefined ? analyse(random, listing) : failed(listing))),
    generated_at: now.toISOString(),
  };
}

function failed({ symbol, name, exchange, country, currency, error }: Listing): Record<string, unknown> {
  return { symbol, name, exchange, country, currency, error };
}

function analyse(random: Random, listing: Listing): Record<string, unknown> {
  const price = listing.price * random.between(0.95, 1.05);
  const projected = round(random.between(-4, 6), 2);
  const rsi = round(random.between(28, 74), 1);
  const signal =
    rsi < 40 && projected > 0 ? 'BUY' : rsi > 65 && projected < 0 ? 'SELL' : random.pick(['BUY', 'SELL', 'HOLD']);
  const trend = projected > 1 ? 'UPTREND' : projected < -1 ? 'DOWNTREND' : 'SIDEWAYS';
  return {
    symbol: listing.symbol,
    name: listing.name,
    exchange: listing.exchange,
    country: listing.country,
    currency: listing.currency,
    signal,
    current_price: round(price, 4),
    daily_change_pct: round(random.between(-3.5, 3.5), 2),
    monthly_projection: {
      projected_next_month_pct: projected,
      projected_low_pct: round(projected - random.between(4, 8), 2),
      projected_high_pct: round(projected + random.between(4, 8), 2),
      ytd_return_pct: round(random.between(-22, 35), 2),
      avg_monthly_return_pct: round(random.between(-1.5, 2.5), 2),
      positive_months_pct: round(random.between(35, 70), 1),
    },
    technical: {
      rsi,
      support: round(price * random.between(0.9, 0.97), 4),
      resistance: round(price * random.between(1.03, 1.1), 4),
      trend,
    },
    ai_analysis:
      `${listing.name} (${listing.exchange}) : RSI à ${rsi}, tendance ${trend.toLowerCase()}. ` +
      `La projection mensuelle de ${projected.toFixed(1)}% s’appuie sur l’historique des rendements et le momentum récent ; ` +
      'surveiller la liquidité, souvent faible sur ce marché.',
  };
}
