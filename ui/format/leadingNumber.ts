// Optional sign, digits with an optional fraction (or a fraction alone), optional exponent.
const LEADING_NUMBER = /^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?/i;

/**
 * The number at the start of a typed text, as the standard leading-number parse reads it:
 * "12.5 USD" gives 12.5. No number, or one too large to be finite, gives undefined,
 * so "Infinity" or "1e999" never goes out as a price.
 */
export function leadingNumber(text: string): number | undefined {
  const match = LEADING_NUMBER.exec(text);
  const value = match ? Number(match[0]) : NaN;
  return Number.isFinite(value) ? value : undefined;
}
