import { orderedEntries } from '../orderedJson';
import { asArray, asNumber, asRecord, asString } from '../read';

// Readers for the Markets page's answers. A missing or mistyped field reads as "no value";
// entries keyed by symbol or day keep the order the service sent them.

type Fields = Record<string, unknown>;
const fields = (v: unknown): Fields => asRecord(v) ?? {};
const word = (v: unknown) => asString(v) ?? '';

export type AfricanStock = {
  name: string;
  exchange: string;
  country: string;
  currency: string;
  signal: string;
  price?: number;
  dailyChangePct?: number;
  projection: {
    nextMonthPct?: number;
    lowPct?: number;
    highPct?: number;
    ytdReturnPct?: number;
    avgMonthlyPct?: number;
    positiveMonthsPct?: number;
  };
  technical: { rsi?: number; support?: number; resistance?: number; trend: string };
  analysis: string;
};

/** `sent` counts every entry the service sent, the failed ones left out of `stocks` included. */
export type AfricanBoard = { sent: number; stocks: AfricanStock[] };

export const NO_AFRICAN_STOCKS: AfricanBoard = { sent: 0, stocks: [] };

function readAfricanStock(stock: Fields): AfricanStock {
  const projection = fields(stock.monthly_projection);
  const technical = fields(stock.technical);
  return {
    name: word(stock.name),
    exchange: word(stock.exchange),
    country: word(stock.country),
    currency: word(stock.currency),
    signal: word(stock.signal),
    price: asNumber(stock.current_price),
    dailyChangePct: asNumber(stock.daily_change_pct),
    projection: {
      nextMonthPct: asNumber(projection.projected_next_month_pct),
      lowPct: asNumber(projection.projected_low_pct),
      highPct: asNumber(projection.projected_high_pct),
      ytdReturnPct: asNumber(projection.ytd_return_pct),
      avgMonthlyPct: asNumber(projection.avg_monthly_return_pct),
      positiveMonthsPct: asNumber(projection.positive_months_pct),
    },
    technical: {
      rsi: asNumber(technical.rsi),
      support: asNumber(technical.support),
      resistance: asNumber(technical.resistance),
      trend: word(technical.trend),
    },
    analysis: word(stock.ai_analysis),
  };
}

export function readAfricanBoard(answer: unknown): AfricanBoard {
  const list = asArray(asRecord(answer)?.data);
  // An entry that carries an error is one the service could not analyse.
  const stocks = list
    .map(asRecord)
    .filter((entry): entry is Fields => !!entry && !entry.error)
    .map(readAfricanStock);
  return { sent: list.length, stocks };
}

export type Commodity = { symbol: string; price?: number; ytdReturnPct?: number; nextMonthPct?: number };

export const readCommodities = (answer: unknown): Commodity[] =>
  asArray(asRecord(answer)?.commodities).flatMap((item) => {
    const entry = asRecord(item);
    return entry
      ? [
          {
            symbol: word(entry.symbol),
            price: asNumber(entry.current_price),
            ytdReturnPct: asNumber(entry.ytd_return_pct),
            nextMonthPct: asNumber(entry.projected_next_month_pct),
          },
        ]
      : [];
  });

export type CotRow = {
  symbol: string;
  reportDate?: string;
  net?: number;
  weekChange?: number;
  bias?: string;
  momentum?: string;
  signal: string;
};
export type Holding = { name?: string; valueK?: number };
export type Fund = { name?: string; org?: string; error?: string; holdings: Holding[] };
export type LongShort = { symbol: string; longPct?: number; shortPct?: number; signal: string };
export type Funding = { symbol: string; rate?: number; annualizedPct?: number; signal: string };
export type Whale = {
  fearGreed?: { value?: number; label?: string };
  ratios: LongShort[];
  funding: Funding[];
};
export type Alignment = {
  symbol: string;
  aiSignal: string;
  verdict?: string;
  agreementPct?: number;
  votesAgree?: number;
  votesTotal?: number;
  sources: (string | undefined)[];
};
export type SmartMoney = {
  cot: CotRow[];
  funds: Fund[];
  whale: Whale;
  alignment: Alignment[];
  generatedAt?: string;
};

const bySymbol = <T>(v: unknown, read: (symbol: string, entry: Fields) => T): T[] =>
  orderedEntries(v).map(([symbol, entry]) => read(symbol, fields(entry)));

function readWhale(whale: Fields): Whale {
  const fearGreed = asRecord(whale.fear_greed);
  return {
    fearGreed: fearGreed && { value: asNumber(fearGreed.value), label: asString(fearGreed.label) },
    ratios: bySymbol(whale.long_short_ratios, (symbol, ratio) => ({
      symbol,
      longPct: asNumber(ratio.long_pct),
      shortPct: asNumber(ratio.short_pct),
      signal: word(ratio.signal),
    })),
    funding: bySymbol(whale.funding_rates, (symbol, funding) => ({
      symbol,
      rate: asNumber(funding.rate),
      annualizedPct: asNumber(funding.annualized_pct),
      signal: word(funding.signal),
    })),
  };
}

/** Undefined for an answer that is no object. */
export function readSmartMoney(answer: unknown): SmartMoney | undefined {
  const record = asRecord(answer);
  if (!record) return undefined;
  return {
    cot: bySymbol(record.cot, (symbol, cot) => ({
      symbol,
      reportDate: asString(cot.report_date),
      net: asNumber(cot.net_position),
      weekChange: asNumber(cot.net_change_wk),
      bias: asString(cot.bias),
      momentum: asString(cot.momentum),
      signal: word(cot.signal),
    })),
    funds: asArray(record.top_funds).map((item) => {
      const fund = fields(item);
      return {
        name: asString(fund.name),
        org: asString(fund.fund),
        // An empty error text marks no error.
        error: asString(fund.error) || undefined,
        holdings: asArray(fund.holdings).map((holding) => ({
          name: asString(fields(holding).name),
          valueK: asNumber(fields(holding).value_k),
        })),
      };
    }),
    whale: readWhale(fields(record.whale)),
    alignment: bySymbol(record.alignment, (symbol, alignment) => ({
      symbol,
      aiSignal: word(alignment.ai_signal),
      verdict: asString(alignment.verdict),
      agreementPct: asNumber(alignment.agreement_pct),
      votesAgree: asNumber(alignment.votes_agree),
      votesTotal: asNumber(alignment.votes_total),
      sources: asArray(alignment.sources).map(asString),
    })),
    generatedAt: asString(record.generated_at),
  };
}

export type NewsCard = {
  symbol: string;
  label: string;
  score?: number;
  summary?: string;
  headlines: (string | undefined)[];
};

/** One card per instrument key, even when its record is no object. */
export const readNews = (answer: unknown): NewsCard[] =>
  bySymbol(answer, (symbol, record) => ({
    symbol,
    label: word(record.label),
    score: asNumber(record.score),
    summary: asString(record.summary),
    headlines: asArray(record.headlines).map(asString),
  }));

/** A figure the service sent: its number, or null when it sent something else; absent when not sent. */
export type Figures<Name extends string> = Partial<Record<Name, number | null>>;
export type BitcoinFigure = 'hashRate' | 'transactions' | 'fastFee' | 'mediumFee';
export type EthereumFigure = 'fastGas' | 'mediumGas' | 'burned';
export type Onchain = {
  bias?: string;
  signals: string[];
  btc: Figures<BitcoinFigure>;
  eth: Figures<EthereumFigure>;
};

function readFigures<Name extends string>(v: unknown, names: Record<Name, string>): Figures<Name> {
  const block = fields(v);
  const figures: Figures<Name> = {};
  for (const name of Object.keys(names) as Name[]) {
    if (names[name] in block) figures[name] = asNumber(block[names[name]]) ?? null;
  }
  return figures;
}

/** Undefined for an answer that is no object. */
export function readOnchain(answer: unknown): Onchain | undefined {
  const record = asRecord(answer);
  if (!record) return undefined;
  const reading = asRecord(record.interpretation);
  return {
    bias: asString(reading?.bias),
    signals: asArray(reading?.signals).filter((signal): signal is string => typeof signal === 'string'),
    btc: readFigures(record.btc, {
      hashRate: 'hash_rate_th',
      transactions: 'transactions_24h',
      fastFee: 'fee_fast_sat_vb',
      mediumFee: 'fee_medium_sat_vb',
    }),
    eth: readFigures(record.eth, {
      fastGas: 'gas_fast_gwei',
      mediumGas: 'gas_medium_gwei',
      burned: 'total_eth_burned',
    }),
  };
}

export type MacroEvent = {
  country?: string;
  title?: string;
  impact?: string;
  isKey: boolean;
  forecast?: string;
  previous?: string;
  actual?: string;
};
export type MacroDay = { day: string; events: MacroEvent[] };
export type Macro = {
  highImpact?: number;
  riskAlert: boolean;
  riskEvents: { title?: string; country?: string }[];
  days: MacroDay[];
};

const readMacroEvent = (event: Fields): MacroEvent => ({
  country: asString(event.country),
  title: asString(event.title),
  impact: asString(event.impact),
  isKey: event.is_key === true,
  forecast: asString(event.forecast),
  previous: asString(event.previous),
  actual: asString(event.actual),
});

/** Undefined for an answer that is no object. */
export function readMacro(answer: unknown): Macro | undefined {
  const record = asRecord(answer);
  if (!record) return undefined;
  return {
    highImpact: asNumber(record.high_impact),
    riskAlert: record.risk_alert === true,
    riskEvents: asArray(record.risk_events).map((item) => {
      const event = asRecord(item);
      return { title: asString(event?.title), country: asString(event?.country) };
    }),
    days: orderedEntries(record.events).map(([day, events]) => ({
      day,
      events: asArray(events)
        .map(asRecord)
        .filter((event): event is Fields => !!event)
        .map(readMacroEvent),
    })),
  };
}
