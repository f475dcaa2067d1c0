// Analytics answers as typed records. A missing or mistyped figure reads as no figure, which the views
// show as "—"; an entry that is not an object still takes its place in its list.
import { orderedEntries } from '../orderedJson';
import { asArray, asNumber, asRecord, asString } from '../read';

/** One asset of the rankings, in the order the service ranked them. */
export interface AssetRanking {
  symbol?: string;
  score?: number;
  avgProfitPct?: number;
  /** Fraction from 0 to 1. */
  winRate?: number;
  totalTrades?: number;
  sharpeRatio?: number;
}

/** The signed-in trader's results. */
export interface PerformanceSummary {
  totalTrades?: number;
  /** Fraction from 0 to 1. */
  winRate?: number;
  totalProfitPct?: number;
  avgProfitPerTrade?: number;
}

export interface BacktestTrade {
  /** "" when missing. */
  direction: string;
  /** Prices as the service wrote them: a text stays a text. */
  entry?: string | number;
  exit?: string | number;
  /** "TP1", "SL", ...; "" when missing. */
  result: string;
  pnlPct?: number;
}

export interface BacktestMetrics {
  totalTrades?: number;
  /** Fraction from 0 to 1. */
  winRate?: number;
  profitFactor?: number;
  sharpeRatio?: number;
  maxDrawdownPct?: number;
  totalReturnPct?: number;
  avgWinPct?: number;
  avgLossPct?: number;
}

export interface BacktestReport {
  metrics: BacktestMetrics;
  finalCapital?: number;
  /** Equity after each step; entries that are not numbers are left out. */
  equity: number[];
  /** Oldest first. */
  trades: BacktestTrade[];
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
  overallSignal?: string;
  /** Timeframes that agree; 0 when missing. */
  score: number;
  avgConfidence?: number;
  /** In the order the service sent them. */
  timeframes: TimeframeReading[];
  recommendation?: string;
}

const fields = (v: unknown): Record<string, unknown> => asRecord(v) ?? {};

function readRanking(entry: unknown): AssetRanking {
  const r = fields(entry);
  return {
    symbol: asString(r.symbol),
    score: asNumber(r.score),
    avgProfitPct: asNumber(r.avg_profit_pct),
    winRate: asNumber(r.win_rate),
    totalTrades: asNumber(r.total_trades),
    sharpeRatio: asNumber(r.sharpe_ratio),
  };
}

export const readRankings = (answer: unknown): AssetRanking[] => asArray(asRecord(answer)?.rankings).map(readRanking);

/** Nothing for an answer that is not an object. */
export function readPerformance(answer: unknown): PerformanceSummary | undefined {
  const r = asRecord(answer);
  if (!r) return undefined;
  return {
    totalTrades: asNumber(r.total_trades),
    winRate: asNumber(r.win_rate),
    totalProfitPct: asNumber(r.total_profit_pct),
    avgProfitPerTrade: asNumber(r.avg_profit_per_trade),
  };
}

const asPrice = (v: unknown) => asString(v) ?? asNumber(v);

function readTrade(entry: unknown): BacktestTrade {
  const t = fields(entry);
  return {
    direction: asString(t.direction) ?? '',
    entry: asPrice(t.entry),
    exit: asPrice(t.exit),
    result: asString(t.result) ?? '',
    pnlPct: asNumber(t.pnl_pct),
  };
}

/** Nothing for an answer that is not an object; an empty error text is no error. */
export function readBacktest(answer: unknown): Backtest | undefined {
  const r = asRecord(answer);
  if (!r) return undefined;
  const error = asString(r.error);
  if (error) return { error };
  return {
    metrics: {
      totalTrades: asNumber(r.total_trades),
      winRate: asNumber(r.win_rate),
      profitFactor: asNumber(r.profit_factor),
      sharpeRatio: asNumber(r.sharpe_ratio),
      maxDrawdownPct: asNumber(r.max_drawdown_pct),
      totalReturnPct: asNumber(r.total_return_pct),
      avgWinPct: asNumber(r.avg_win_pct),
      avgLossPct: asNumber(r.avg_loss_pct),
    },
    finalCapital: asNumber(r.final_capital),
    equity: asArray(r.equity_curve).flatMap((v) => asNumber(v) ?? []),
    trades: asArray(r.recent_trades).map(readTrade),
  };
}

function readConfluenceEntry(entry: unknown): Confluence {
  const c = fields(entry);
  return {
    symbol: asString(c.symbol),
    strength: asString(c.strength),
    overallSignal: asString(c.overall_signal),
    score: asNumber(c.confluence_score) ?? 0,
    avgConfidence: asNumber(c.avg_confidence),
    timeframes: orderedEntries(c.timeframes).map(([timeframe, reading]) => {
      const tf = fields(reading);
      return { timeframe, signal: asString(tf.signal) ?? '', confidence: asNumber(tf.confidence) };
    }),
    recommendation: asString(c.recommendation),
  };
}

export const readConfluence = (answer: unknown): Confluence[] =>
  asArray(asRecord(answer)?.confluence).map(readConfluenceEntry);
