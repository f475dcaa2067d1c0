import { asNumber } from '../api/read';

const MISSING = '—';

/**
 * Fixed-point text with exactly `decimals` places, rounded on the exact double:
 * to the nearest, and a value exactly halfway goes to the larger candidate.
 */
export function fixed(v: number, decimals: number): string {
  // toFixed rounds the exact value with halves away from zero, which is "larger"
  // for positive values only; a negative halfway value must go toward zero.
  if (!(v < 0)) return v.toFixed(decimals);
  const exact = (-v).toFixed(100);
  const cut = exact.indexOf('.') + 1 + decimals;
  if (/^50*$/.test(exact.slice(cut))) return '-' + exact.slice(0, decimals ? cut : cut - 1);
  return v.toFixed(decimals);
}

/** Price rule: "—" for no price or zero; five decimals below 10, else two. */
export function formatPrice(v: unknown): string {
  const price = asNumber(v);
  return price ? fixed(price, price < 10 ? 5 : 2) : MISSING;
}

/** Confidence rule: the fraction as a whole percentage, halves upward, without "%". */
export function formatConfidence(v: unknown): string {
  const fraction = asNumber(v);
  // String() writes -0 as "0".
  return fraction === undefined ? MISSING : String(Math.round(fraction * 100));
}

/** The shortest text that reads back as the same number (JavaScript's own form). */
export function plainNumber(v: unknown): string {
  const value = asNumber(v);
  return value === undefined ? MISSING : String(value);
}

/** "+" for a value above zero, or from zero on when `fromZero`; negatives carry their own minus. */
export function plusSign(v: number, fromZero = false): string {
  return v > 0 || (fromZero && v >= 0) ? '+' : '';
}

/** The web view's default-locale form: digit grouping, at most `maxDecimals` decimals (three unless given). */
export function grouped(v: number, maxDecimals = 3): string {
  // Intl writes negative zero as "-0"; a zero reads "0" everywhere else too.
  return (v === 0 ? 0 : v).toLocaleString(undefined, { maximumFractionDigits: maxDecimals });
}

/** A value in thousands of US dollars as millions with one decimal: 1234567 → "$1234.6M". */
export function formatMillions(thousands: unknown): string {
  const value = asNumber(thousands);
  return value === undefined ? MISSING : `$${fixed(value / 1000, 1)}M`;
}

/** Exactly `decimals` places; "—" for no number. */
export function fixedOrMissing(v: unknown, decimals: number): string {
  const value = asNumber(v);
  return value === undefined ? MISSING : fixed(value, decimals);
}

/** Exactly `decimals` places, then "%"; "—" for no number. */
export function percent(v: unknown, decimals: number): string {
  const value = asNumber(v);
  return value === undefined ? MISSING : `${fixed(value, decimals)}%`;
}

/** `percent` with "+" from zero on, tested on the unrounded value: -0.04 reads "-0.0%". */
export function signedPercent(v: unknown, decimals: number): string {
  const value = asNumber(v);
  return value === undefined ? MISSING : plusSign(value, true) + percent(value, decimals);
}

/** Exactly `decimals` places, a value exactly halfway rounded away from zero: -0.125 → "-0.13". */
export function fixedAwayFromZero(v: number, decimals: number): string {
  return v.toFixed(decimals);
}
