// Analytics answers as typed records under the service's own field names. A missing or mistyped figure reads as no figure, which the views
// show as "—"; an entry that is not an object still takes its place in its list.
import { orderedEntries } from '../orderedJson';
import { asArray, asFields, asNumber, asRecord, asString, numbersOf, type Numbers } from '../read';

// Win rates are fractions from 0 to 1.
const RANKING = ['score', 'avg_profit_pct', 'win_rate', 'total_trades', 'sharpe_ratio'] as const;
const PERFORMANCE = ['total_trades', 'win_rate', 'total_profit_pct', 'avg_profit_per_trade'] as const;
const BACKTEST = [
  'total_trades',
  'win_rate',
  'profit_factor',
  'sharpe_ratio',
  'max_drawdown_pct',
  'total_return_pct',
  'avg_win_pct',
  'avg_loss_pct',
] as const;

/** One asset of the rankings, in the order the service ranked them. */
export type AssetRanking = Numbers<(typeof RANKING)[number]> & { symbol?: string };

/** The signed-in trader's results. */
export type PerformanceSummary = Numbers<(typeof PERFORMANCE)[number]>;

export type BacktestMetrics = Numbers<(typeof BACKTEST)[number]>;

export interface BacktestTrade {
  /** "" when missing. */
  direction: string;
  /** Prices as the service wrote them: a text stays a text. */
  entry?: string | number;
  exit?: string | number;
  /** "TP1", "SL", ...; "" when missing. */
  result: string;
  pnl_pct?: number;
}

export interface BacktestReport {
  metrics: BacktestMetrics;
  final_capital?: number;
  /** Equity after each step; entries that are not numbers are left out. */
  equity_curve: number[];
  /** Oldest first. */
  recent_trades: BacktestTrade[];
}

/** A backtest the service refused says why, and nothing else. */
export type Backtest = { error: string } | BacktestReport;

export interface TimeframeReading {
  timeframe: string;
  /** "" when missing. */
  signal: string;
  confidence?: number;
}

export interface Confluence {
  symbol?: string;
  /** "STRONG", "MODERATE", "WEAK" or anything else, as sent. */
  strength?: string;
  overall_signal?: string;
  /** Timeframes that agree; 0 when missing. */
  confluence_score: number;
  avg_confidence?: number;
  /** In the order the service sent them. */
  timeframes: TimeframeReading[];
  recommendation?: string;
}

/** What the service can analyse: each group ("crypto", "timeframes", ...) with its names, in the order sent. */
export type CatalogueGroup = { group: string; names: string[] };

/** Names that are not texts are left out; anything but an object reads as no groups. */
export const readCatalogue = (answer: unknown): CatalogueGroup[] =>
  orderedEntries(answer).map(([group, names]) => ({ group, names: asArray(names).flatMap((n) => asString(n) ?? []) }));

function readRanking(entry: unknown): AssetRanking {
  const r = asFields(entry);
  return { symbol: asString(r.symbol), ...numbersOf(r, RANKING) };
}

export const readRankings = (answer: unknown): AssetRanking[] => asArray(asRecord(answer)?.rankings).map(readRanking);

/** Nothing for an answer that is not an object. */
export function readPerformance(answer: unknown): PerformanceSummary | undefined {
  const r = asRecord(answer);
  return r && numbersOf(r, PERFORMANCE);
}

const asPrice = (v: unknown) => asString(v) ?? asNumber(v);

function readTrade(entry: unknown): BacktestTrade {
  const t = asFields(entry);
  return {
    direction: asString(t.direction) ?? '',
    entry: asPrice(t.entry),
    exit: asPrice(t.exit),
    result: asString(t.result) ?? '',
    pnl_pct: asNumber(t.pnl_pct),
  };
}

/** Nothing for an answer that is not an object; an empty error text is no error. */
export function readBacktest(answer: unknown): Backtest | undefined {
  const r = asRecord(answer);
  if (!r) return undefined;
  const error = asString(r.error);
  if (error) return { error };
  return {
    metrics: numbersOf(r, BACKTEST),
    final_capital: asNumber(r.final_capital),
    equity_curve: asArray(r.equity_curve).flatMap((v) => asNumber(v) ?? []),
    recent_trades: asArray(r.recent_trades).map(readTrade),
  };
}

function readConfluenceEntry(entry: unknown): Confluence {
  const c = asFields(entry);
  return {
    symbol: asString(c.symbol),
    strength: asString(c.strength),
    overall_signal: asString(c.overall_signal),
    confluence_score: asNumber(c.confluence_score) ?? 0,
    avg_confidence: asNumber(c.avg_confidence),
    timeframes: orderedEntries(c.timeframes).map(([timeframe, reading]) => {
      const tf = asFields(reading);
      return { timeframe, signal: asString(tf.signal) ?? '', confidence: asNumber(tf.confidence) };
    }),
    recommendation: asString(c.recommendation),
  };
}

export const readConfluence = (answer: unknown): Confluence[] =>
  asArray(asRecord(answer)?.confluence).map(readConfluenceEntry);
