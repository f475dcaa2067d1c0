import type { TradingSignal } from '../api/signal';
import { asArray, asNumber, asRecord, asString } from '../api/read';

export const DIRECTIONS = ['LONG', 'SHORT', 'NEUTRAL'] as const;
export type Direction = (typeof DIRECTIONS)[number];

/** Which symbols notify: every one, the watchlist's, or those the user listed. */
export type SymbolScope = 'all' | 'watchlist' | 'chosen';
const SCOPES: readonly SymbolScope[] = ['all', 'watchlist', 'chosen'];

/** Which pushed signals raise a desktop notification; kept on this computer, per user. */
export interface NotificationRules {
  /** Whole per cent, compared with the confidence as the cards show it. */
  minConfidence: number;
  scope: SymbolScope;
  chosen: readonly string[];
  /** The watchlist's symbols as last seen on the Settings page; unknown until then. */
  watchlist?: readonly string[];
  directions: readonly Direction[];
  /** Nothing is raised before this time (ms since the epoch). */
  mutedUntil?: number;
}

/** Every signal notifies, as it did before there were rules. */
export const DEFAULT_RULES: NotificationRules = { minConfidence: 0, scope: 'all', chosen: [], directions: DIRECTIONS };

export const isMuted = (rules: NotificationRules, now: number): boolean =>
  rules.mutedUntil !== undefined && now < rules.mutedUntil;

const symbolOf = (signal: TradingSignal) => signal.symbol?.trim().toUpperCase() ?? '';

/**
 * Whether a pushed signal may raise its notification at `now`. A rule at its default lets
 * everything through, mistyped fields included; a rule that is set lets through only what it
 * can read and match. The watchlist scope lets everything through until the watchlist is known.
 */
export function wanted(rules: NotificationRules, signal: TradingSignal, now: number): boolean {
  if (isMuted(rules, now)) return false;
  if (rules.minConfidence > 0) {
    const { confidence } = signal;
    if (confidence === undefined || Math.round(confidence * 100) < rules.minConfidence) return false;
  }
  if (rules.directions.length < DIRECTIONS.length && !rules.directions.some((d) => d === signal.signal_type)) {
    return false;
  }
  const symbols = rules.scope === 'chosen' ? rules.chosen : rules.scope === 'watchlist' ? rules.watchlist : undefined;
  return !symbols || symbols.includes(symbolOf(signal));
}

/** Symbols as typed, separated by commas or blanks: upper case, each once. */
export function symbolList(text: string): string[] {
  return [
    ...new Set(
      text
        .toUpperCase()
        .split(/[\s,;]+/)
        .filter(Boolean),
    ),
  ];
}

/** A confidence field as typed: a whole per cent from 0 to 100; anything unreadable is 0. */
export function confidenceFloor(text: string): number {
  const value = Number(text);
  return Number.isFinite(value) ? Math.min(100, Math.max(0, Math.round(value))) : 0;
}

const HOUR_MS = 3_600_000;

export const anHourFrom = (now: number): number => now + HOUR_MS;

/** The start of the next day on this machine's clock. */
export function tomorrowFrom(now: number): number {
  const date = new Date(now);
  return new Date(date.getFullYear(), date.getMonth(), date.getDate() + 1).getTime();
}

const symbols = (value: unknown) =>
  asArray(value).flatMap((entry) => {
    const text = asString(entry)?.trim().toUpperCase();
    return text ? [text] : [];
  });

/** Rules as stored; whatever is missing, mistyped or damaged reads as its default. */
export function readRules(stored: unknown): NotificationRules {
  const fields = asRecord(stored) ?? {};
  const scope = SCOPES.find((s) => s === fields.scope) ?? DEFAULT_RULES.scope;
  const directions = Array.isArray(fields.directions)
    ? DIRECTIONS.filter((d) => (fields.directions as unknown[]).includes(d))
    : DEFAULT_RULES.directions;
  const minConfidence = asNumber(fields.minConfidence);
  const mutedUntil = asNumber(fields.mutedUntil);
  return {
    minConfidence: minConfidence === undefined ? 0 : confidenceFloor(String(minConfidence)),
    scope,
    chosen: symbols(fields.chosen),
    ...(Array.isArray(fields.watchlist) && { watchlist: symbols(fields.watchlist) }),
    directions,
    ...(mutedUntil !== undefined && { mutedUntil }),
  };
}
