/** A price read from what the trader typed, or why it was refused. */
export type TypedPrice = { ok: true; price: number } | { ok: false; reason: string };

const SIGN = '[+-]?';
// Digits, with a fraction or alone, or a fraction alone; an exponent as JavaScript writes tiny prices.
const PLAIN = new RegExp(`^${SIGN}(?:\\d+\\.?\\d*|\\.\\d+)(?:e[+-]?\\d+)?$`, 'i');
// Thousands between commas, a dot before the decimals: 1,234.50.
const COMMA_GROUPED = new RegExp(`^${SIGN}\\d{1,3}(?:,\\d{3})+(?:\\.\\d*)?$`);
// Thousands between spaces (a locale's narrow or no-break one too), a dot or comma before the decimals: 1 234,50.
const SPACE_GROUPED = new RegExp(`^${SIGN}\\d{1,3}(?:[ \\u00a0\\u202f]\\d{3})+(?:[.,]\\d*)?$`);
// A comma before the decimals: 12,5.
const DECIMAL_COMMA = new RegExp(`^${SIGN}\\d+,\\d+$`);
// One comma before three digits: a thousands separator or a decimal comma, 1234 or 1.234.
const AMBIGUOUS = new RegExp(`^${SIGN}\\d{1,3},\\d{3}$`);

/** The decimal text with its grouping removed and a dot before the decimals; undefined when it is no number. */
function plainDecimal(text: string): string | undefined {
  if (COMMA_GROUPED.test(text)) return text.replace(/,/g, '');
  if (SPACE_GROUPED.test(text)) return text.replace(/[ \u00a0\u202f]/g, '').replace(',', '.');
  if (DECIMAL_COMMA.test(text)) return text.replace(',', '.');
  return PLAIN.test(text) ? text : undefined;
}

/**
 * Reads the whole answer as a positive price. Thousands separators are read (1,234.50 and
 * 1 234,50 are both 1234.5), and so is a decimal comma (12,5); 1,234 is refused, as it could be
 * either. Anything else, trailing text included, is refused rather than read in part.
 */
export function readTypedPrice(typed: string): TypedPrice {
  const text = typed.trim();
  if (!text) return { ok: false, reason: 'Type the price to close at, such as 1234.5.' };
  if (AMBIGUOUS.test(text)) {
    return {
      ok: false,
      reason: `"${text}" could be ${text.replace(',', '')} or ${text.replace(',', '.')}: type it without the comma.`,
    };
  }
  const decimal = plainDecimal(text);
  const price = decimal === undefined ? NaN : Number(decimal);
  if (!Number.isFinite(price)) return { ok: false, reason: `"${text}" is not a price: type a number such as 1234.5.` };
  if (!(price > 0)) return { ok: false, reason: `A price must be above 0; "${text}" is not.` };
  return { ok: true, price };
}
