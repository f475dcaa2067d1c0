// Institutional positioning: CFTC COT, 13F holdings, whale sentiment and their agreement with the AI signals.
import { round, type Random } from './random.ts';
import type { TradingSignal } from './signals.ts';

const COT_SYMBOLS = ['BTC/USDT', 'ETH/USDT', 'XAU/USD', 'XAG/USD', 'WTI/USD', 'EUR/USD', 'GBP/USD', 'USD/JPY'];
const MOMENTUM = [
  'INCREASING_LONGS',
  'REDUCING_LONGS',
  'INCREASING_SHORTS',
  'SHORT_COVERING',
  'STRONG_LONG_ACCUMULATION',
  'STABLE',
];
const WHALE_SYMBOLS = ['BTC/USDT', 'ETH/USDT', 'SOL/USDT'];
const ALIGNMENT_SOURCES = ['COT', 'Fear & Greed', 'Long/Short', 'Funding'];

interface Fund {
  cik: string;
  name: string;
  fund: string;
  error?: string;
  holdings: readonly [string, number][];
}

const FUNDS: readonly Fund[] = [
  {
    cik: '0001067983',
    name: 'Warren Buffett',
    fund: 'Berkshire Hathaway',
    holdings: [
      ['APPLE INC', 135364000],
      ['BANK AMER CORP', 41100000],
      ['AMERICAN EXPRESS CO', 35000000],
      ['COCA COLA CO', 24500000],
      ['CHEVRON CORP NEW', 18800000],
      ['OCCIDENTAL PETE CORP', 14600000],
      ['KRAFT HEINZ CO', 11200000],
      ['MOODYS CORP', 9900000],
    ],
  },
  {
    cik: '0001350694',
    name: 'Ray Dalio',
    fund: 'Bridgewater Associates',
    holdings: [
      ['ISHARES CORE S&P 500 ETF', 1540000],
      ['SPDR GOLD TRUST', 1120000],
      ['ALPHABET INC', 640000],
      ['PROCTER AND GAMBLE CO', 520000],
      ['NVIDIA CORPORATION', 480000],
      ['JOHNSON & JOHNSON', 455000],
    ],
  },
  {
    cik: '0001037389',
    name: 'Jim Simons',
    fund: 'Renaissance Technologies',
    error: 'SEC EDGAR rate limit reached — 13F filing could not be fetched',
    holdings: [],
  },
  {
    cik: '0001697748',
    name: 'Cathie Wood',
    fund: 'ARK Investment Management',
    holdings: [
      ['TESLA INC', 2100000],
      ['COINBASE GLOBAL INC', 1300000],
      ['ROKU INC', 780000],
      ['BLOCK INC', 690000],
      ['ROBINHOOD MKTS INC', 2500],
    ],
  },
  {
    cik: '0001423053',
    name: 'Ken Griffin',
    fund: 'Citadel Advisors',
    holdings: [
      ['SPDR S&P 500 ETF TR', 24800000],
      ['INVESCO QQQ TR', 17300000],
      ['NVIDIA CORPORATION', 6400000],
      ['MICROSOFT CORP', 5100000],
      ['AMAZON COM INC', 4300000],
      ['META PLATFORMS INC', 3900000],
      ['BROADCOM INC', 2200000],
    ],
  },
];

export function generateSmartMoney(
  random: Random,
  latestSignals: readonly TradingSignal[],
  now = new Date(),
): Record<string, unknown> {
  return {
    cot: cotReport(random, now),
    top_funds: FUNDS.map(({ holdings, error, ...fund }) =>
      error === undefined
        ? { ...fund, holdings: holdings.map(([name, valueK]) => ({ name, value_k: valueK })) }
        : { ...fund, error, holdings: [] },
    ),
    whale: whaleSentiment(random),
    alignment: alignment(random, latestSignals),
    generated_at: now.toISOString(),
  };
}

function cotReport(random: Random, now: Date): Record<string, unknown> {
  const reportDate = lastTuesday(now);
  const cot: Record<string, unknown> = {};
  for (const symbol of COT_SYMBOLS) {
    const net = random.chance(0.08) ? 0 : random.int(-180_000, 240_000);
    const bias = net > 20_000 ? 'BULLISH' : net < -20_000 ? 'BEARISH' : 'NEUTRAL';
    cot[symbol] = {
      report_date: reportDate,
      net_position: net,
      net_change_wk: random.chance(0.1) ? 0 : random.int(-25_000, 25_000),
      bias,
      momentum: random.pick(MOMENTUM),
      signal: bias === 'BULLISH' ? 'LONG' : bias === 'BEARISH' ? 'SHORT' : 'NEUTRAL',
    };
  }
  return cot;
}

function whaleSentiment(random: Random): Record<string, unknown> {
  const longShort: Record<string, unknown> = {};
  const funding: Record<string, unknown> = {};
  for (const symbol of WHALE_SYMBOLS) {
    const longPct = round(random.between(35, 68), 2);
    longShort[symbol] = {
      long_pct: longPct,
      short_pct: round(100 - longPct, 2),
      // Crowded positioning is read contrarian.
      signal: longPct > 60 ? 'SHORT' : longPct < 40 ? 'LONG' : 'NEUTRAL',
    };
    const rate = random.chance(0.1) ? 0 : round(random.between(-0.015, 0.045), 4);
    funding[symbol] = {
      rate,
      annualized_pct: round(rate * 3 * 365, 1),
      signal: rate > 0.03 ? 'SHORT' : rate < 0 ? 'LONG' : 'NEUTRAL',
    };
  }
  const value = random.int(12, 88);
  return {
    // The index provider is down now and then; the answer then has no index at all.
    ...(random.chance(0.25) ? {} : { fear_greed: { value, label: fearGreedLabel(value) } }),
    long_short_ratios: longShort,
    funding_rates: funding,
  };
}

function fearGreedLabel(value: number): string {
  if (value <= 25) return 'Extreme Fear';
  if (value <= 45) return 'Fear';
  if (value <= 55) return 'Neutral';
  if (value <= 75) return 'Greed';
  return 'Extreme Greed';
}

function alignment(random: Random, latestSignals: readonly TradingSignal[]): Record<string, unknown> {
  const result: Record<string, unknown> = {};
  for (const signal of latestSignals) {
    if (signal.symbol in result) continue;
    const sources = random.shuffle(ALIGNMENT_SOURCES).slice(0, random.int(2, 4));
    const agree = random.int(0, sources.length);
    const pct = Math.round((agree / sources.length) * 100);
    result[signal.symbol] = {
      ai_signal: signal.signal_type,
      verdict: pct >= 67 ? 'CONFIRMED' : pct <= 33 ? 'DIVERGENCE' : 'MIXED',
      agreement_pct: pct,
      votes_agree: agree,
      votes_total: sources.length,
      sources,
    };
  }
  return result;
}

function lastTuesday(now: Date): string {
  const daysBack = (now.getUTCDay() - 2 + 7) % 7 || 7;
  return new Date(now.getTime() - daysBack * 24 * 3600 * 1000).toISOString().slice(0, 10);
}
