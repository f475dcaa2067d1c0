import { leadingNumberText } from './leadingNumber';

/**
 * A decimal text times 10^places, read by the decimal-to-double conversion itself so that no
 * binary product rounds it: "0.29" moved 2 places is 29, where 0.29 * 100 is 28.999999999999996.
 */
function shifted(decimal: string, places: number): number {
  const [mantissa, exponent = '0'] = decimal.toLowerCase().split('e');
  return Number(`${mantissa}e${Number(exponent) + places}`);
}

/** A fraction as per cent with the decimals it has: 0.015 → "1.5", 0.004 → "0.4". */
export const percentOfFraction = (fraction: number): string => String(shifted(String(fraction), 2));

/** Typed per cent (its leading number) as a fraction: "1.5" → 0.015. No finite number gives undefined. */
export function fractionOfPercent(text: string): number | undefined {
  const percent = leadingNumberText(text);
  const fraction = percent === undefined ? NaN : shifted(percent, -2);
  return Number.isFinite(fraction) ? fraction : undefined;
}
