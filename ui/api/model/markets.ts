import { orderedEntries } from '../orderedJson';
import { asArray, asFields, asNumber, asRecord, asString, type Numbers } from '../read';

// Readers for the Markets page's answers. Fields keep the service's names; a missing or mistyped
// one reads as "no value" (or as an empty text where the view writes one). Entries keyed by
// symbol or day keep the order the service sent them.

type Fields = Record<string, unknown>;

export type Texts<Name extends string> = Partial<Record<Name, string>>;
/** Texts that read as "" when missing. */
export type Words<Name extends string> = Record<Name, string>;

const pick =
  <T>(read: (v: unknown) => T) =>
  <Name extends string>(v: unknown, names: readonly Name[]): Record<Name, T> => {
    const record = asFields(v);
    return Object.fromEntries(names.map((name) => [name, read(record[name])])) as Record<Name, T>;
  };
const numbers: <Name extends string>(v: unknown, names: readonly Name[]) => Numbers<Name> = pick(asNumber);
const texts: <Name extends string>(v: unknown, names: readonly Name[]) => Texts<Name> = pick(asString);
const words = pick((v) => asString(v) ?? '');

export type AfricanStock = Words<'name' | 'exchange' | 'country' | 'currency' | 'signal' | 'ai_analysis'> &
  Numbers<'current_price' | 'daily_change_pct'> & {
    monthly_projection: Numbers<
      | 'projected_next_month_pct'
      | 'projected_low_pct'
      | 'projected_high_pct'
      | 'ytd_return_pct'
      | 'avg_monthly_return_pct'
      | 'positive_months_pct'
    >;
    technical: Numbers<'rsi' | 'support' | 'resistance'> & Words<'trend'>;
  };

/** `sent` counts every entry the service sent, the failed ones left out of `stocks` included. */
export type AfricanBoard = { sent: number; stocks: AfricanStock[] };

const readAfricanStock = (stock: Fields): AfricanStock => ({
  ...words(stock, ['name', 'exchange', 'country', 'currency', 'signal', 'ai_analysis']),
  ...numbers(stock, ['current_price', 'daily_change_pct']),
  monthly_projection: numbers(stock.monthly_projection, [
    'projected_next_month_pct',
    'projected_low_pct',
    'projected_high_pct',
    'ytd_return_pct',
    'avg_monthly_return_pct',
    'positive_months_pct',
  ]),
  technical: { ...numbers(stock.technical, ['rsi', 'support', 'resistance']), ...words(stock.technical, ['trend']) },
});

export function readAfricanBoard(answer: unknown): AfricanBoard {
  const list = asArray(asFields(answer).data);
  // An entry that carries an error is one the service could not analyse.
  const stocks = list
    .map(asRecord)
    .filter((entry): entry is Fields => !!entry && !entry.error)
    .map(readAfricanStock);
  return { sent: list.length, stocks };
}

export type Commodity = Words<'symbol'> & Numbers<'current_price' | 'ytd_return_pct' | 'projected_next_month_pct'>;

export const readCommodities = (answer: unknown): Commodity[] =>
  asArray(asFields(answer).commodities)
    .filter((entry) => asRecord(entry))
    .map((entry) => ({
      ...words(entry, ['symbol']),
      ...numbers(entry, ['current_price', 'ytd_return_pct', 'projected_next_month_pct']),
    }));

/** An entry keyed by its symbol. */
type Keyed = { symbol: string };
const bySymbol = <T>(v: unknown, read: (entry: unknown) => T): (T & Keyed)[] =>
  orderedEntries(v).map(([symbol, entry]) => ({ symbol, ...read(entry) }));

export type CotRow = Keyed &
  Texts<'report_date' | 'bias' | 'momentum'> &
  Numbers<'net_position' | 'net_change_wk'> &
  Words<'signal'>;
export type Holding = Texts<'name'> & Numbers<'value_k'>;
export type Fund = Texts<'name' | 'fund' | 'error'> & { holdings: Holding[] };
export type LongShort = Keyed & Numbers<'long_pct' | 'short_pct'> & Words<'signal'>;
export type Funding = Keyed & Numbers<'rate' | 'annualized_pct'> & Words<'signal'>;
export type Whale = {
  fear_greed?: Numbers<'value'> & Texts<'label'>;
  long_short_ratios: LongShort[];
  funding_rates: Funding[];
};
export type Alignment = Keyed &
  Words<'ai_signal'> &
  Texts<'verdict'> &
  Numbers<'agreement_pct' | 'votes_agree' | 'votes_total'> & { sources: (string | undefined)[] };
export type SmartMoney = {
  cot: CotRow[];
  top_funds: Fund[];
  whale: Whale;
  alignment: Alignment[];
  generated_at?: string;
};

const withSignal = <T>(entry: unknown, rest: T) => ({ ...rest, ...words(entry, ['signal']) });

function readWhale(v: unknown): Whale {
  const whale = asFields(v);
  const fearGreed = asRecord(whale.fear_greed);
  return {
    fear_greed: fearGreed && { ...numbers(fearGreed, ['value']), ...texts(fearGreed, ['label']) },
    long_short_ratios: bySymbol(whale.long_short_ratios, (ratio) =>
      withSignal(ratio, numbers(ratio, ['long_pct', 'short_pct'])),
    ),
    funding_rates: bySymbol(whale.funding_rates, (rate) => withSignal(rate, numbers(rate, ['rate', 'annualized_pct']))),
  };
}

/** Undefined for an answer that is no object. */
export function readSmartMoney(answer: unknown): SmartMoney | undefined {
  const record = asRecord(answer);
  return (
    record && {
      cot: bySymbol(record.cot, (cot) =>
        withSignal(cot, {
          ...texts(cot, ['report_date', 'bias', 'momentum']),
          ...numbers(cot, ['net_position', 'net_change_wk']),
        }),
      ),
      top_funds: asArray(record.top_funds).map((fund) => ({
        ...texts(fund, ['name', 'fund']),
        // An empty error text marks no error.
        error: asString(asFields(fund).error) || undefined,
        holdings: asArray(asFields(fund).holdings).map((holding) => ({
          ...texts(holding, ['name']),
          ...numbers(holding, ['value_k']),
        })),
      })),
      whale: readWhale(record.whale),
      alignment: bySymbol(record.alignment, (card) => ({
        ...words(card, ['ai_signal']),
        ...texts(card, ['verdict']),
        ...numbers(card, ['agreement_pct', 'votes_agree', 'votes_total']),
        sources: asArray(asFields(card).sources).map(asString),
      })),
      ...texts(record, ['generated_at']),
    }
  );
}

export type NewsCard = Keyed &
  Words<'label'> &
  Numbers<'score'> &
  Texts<'summary'> & { headlines: (string | undefined)[] };

/** One card per instrument key, even when its record is no object. */
export const readNews = (answer: unknown): NewsCard[] =>
  bySymbol(answer, (card) => ({
    ...words(card, ['label']),
    ...numbers(card, ['score']),
    ...texts(card, ['summary']),
    headlines: asArray(asFields(card).headlines).map(asString),
  }));

/** A figure the service sent: its number, or null when it sent something else; absent when not sent. */
export type Figures<Name extends string> = Partial<Record<Name, number | null>>;
export type BitcoinFigure = 'hash_rate_th' | 'transactions_24h' | 'fee_fast_sat_vb' | 'fee_medium_sat_vb';
export type EthereumFigure = 'gas_fast_gwei' | 'gas_medium_gwei' | 'total_eth_burned';
export type Onchain = Texts<'bias'> & {
  signals: string[];
  btc: Figures<BitcoinFigure>;
  eth: Figures<EthereumFigure>;
};

function figures<Name extends string>(v: unknown): Figures<Name> {
  const block = asFields(v);
  return Object.fromEntries(Object.keys(block).map((name) => [name, asNumber(block[name]) ?? null])) as Figures<Name>;
}

/** Undefined for an answer that is no object. */
export function readOnchain(answer: unknown): Onchain | undefined {
  const record = asRecord(answer);
  const reading = asFields(record?.interpretation);
  return (
    record && {
      ...texts(reading, ['bias']),
      signals: asArray(reading.signals).filter((signal): signal is string => typeof signal === 'string'),
      btc: figures(record.btc),
      eth: figures(record.eth),
    }
  );
}

export type MacroEvent = Texts<'country' | 'title' | 'impact' | 'forecast' | 'previous' | 'actual'> & {
  is_key: boolean;
};
export type MacroDay = { day: string; events: MacroEvent[] };
export type Macro = Numbers<'high_impact'> & {
  risk_alert: boolean;
  risk_events: Texts<'title' | 'country'>[];
  days: MacroDay[];
};

/** Undefined for an answer that is no object. */
export function readMacro(answer: unknown): Macro | undefined {
  const record = asRecord(answer);
  return (
    record && {
      ...numbers(record, ['high_impact']),
      risk_alert: record.risk_alert === true,
      risk_events: asArray(record.risk_events).map((event) => texts(event, ['title', 'country'])),
      days: orderedEntries(record.events).map(([day, events]) => ({
        day,
        events: asArray(events)
          .filter((event) => asRecord(event))
          .map((event) => ({
            ...texts(event, ['country', 'title', 'impact', 'forecast', 'previous', 'actual']),
            is_key: asFields(event).is_key === true,
          })),
      })),
    }
  );
}
