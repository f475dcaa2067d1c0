// Optional sign, digits with an optional fraction (or a fraction alone), optional exponent.
const LEADING_NUMBER = /^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?/i;

/** The decimal text at the start of a typed text, as the standard leading-number parse takes it: "12.5 USD" gives "12.5". */
export function leadingNumberText(text: string): string | undefined {
  return LEADING_NUMBER.exec(text)?.[0].trim();
}

/**
 * The number at the start of a typed text, as the standard leading-number parse reads it:
 * "12.5 USD" gives 12.5. No number, or one too large to be finite, gives undefined,
 * so "Infinity" or "1e999" never goes out as a price.
 */
export function leadingNumber(text: string): number | undefined {
  const value = Number(leadingNumberText(text) ?? NaN);
  return Number.isFinite(value) ? value : undefined;
}
