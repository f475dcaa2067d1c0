const MISSING = '—';

/** A number that can be written: not absent, not NaN, not infinite. */
const finite = (v: number | undefined): number | undefined => (v !== undefined && Number.isFinite(v) ? v : undefined);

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

/** Digits a price below a hundredth keeps, where five decimals would read 0.0000123 and 0.0000119 alike. */
const MICRO_PRICE_DIGITS = 4;
/** The most decimals a fixed-point text can have. */
const MAX_DECIMALS = 100;

/**
 * Price rule: "—" for no price or zero; five decimals below 10, else two. A price whose size is below
 * 0.01 keeps four significant digits instead: 0.0000123 reads 0.00001230.
 */
export function formatPrice(v: number | undefined): string {
  const price = finite(v);
  if (!price) return MISSING;
  if (Math.abs(price) >= 0.01) return fixed(price, price < 10 ? 5 : 2);
  // The exponent once rounded to those digits: 0.000099996 is 1.000e-4, so it reads 0.0001000.
  const exponent = Number(price.toExponential(MICRO_PRICE_DIGITS - 1).split('e')[1]);
  const decimals = MICRO_PRICE_DIGITS - 1 - exponent;
  return decimals <= MAX_DECIMALS ? fixed(price, decimals) : price.toPrecision(MICRO_PRICE_DIGITS);
}

/** Confidence rule: the fraction as a whole percentage, halves upward, without "%". */
export function formatConfidence(v: number | undefined): string {
  const fraction = finite(v);
  // String() writes -0 as "0".
  return fraction === undefined ? MISSING : String(Math.round(fraction * 100));
}

/** The shortest text that reads back as the same number (JavaScript's own form). */
export function plainNumber(v: number | undefined): string {
  const value = finite(v);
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
export function formatMillions(thousands: number | undefined): string {
  const value = finite(thousands);
  return value === undefined ? MISSING : `$${fixed(value / 1000, 1)}M`;
}

/** Exactly `decimals` places; "—" for no number. */
export function fixedOrMissing(v: number | undefined, decimals: number): string {
  const value = finite(v);
  return value === undefined ? MISSING : fixed(value, decimals);
}

/** Exactly `decimals` places, then "%"; "—" for no number. */
export function percent(v: number | undefined, decimals: number): string {
  const value = finite(v);
  return value === undefined ? MISSING : `${fixed(value, decimals)}%`;
}

/** `percent` with "+" from zero on, tested on the unrounded value: -0.04 reads "-0.0%". */
export function signedPercent(v: number | undefined, decimals: number): string {
  const value = finite(v);
  return value === undefined ? MISSING : plusSign(value, true) + percent(value, decimals);
}

/** Exactly `decimals` places, a value exactly halfway rounded away from zero: -0.125 → "-0.13". */
export function fixedAwayFromZero(v: number, decimals: number): string {
  return v.toFixed(decimals);
}
