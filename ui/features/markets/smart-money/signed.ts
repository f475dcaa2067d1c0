import { fixed, grouped, plusSign } from '../../../format/number';

/** Grouped digits with "+" above zero; "—" for no number. */
export const signedGrouped = (v?: number) => (v === undefined ? '—' : plusSign(v) + grouped(v));

/** Exactly `decimals` places with "+" above zero; "—" for no number. */
export const signedFixed = (v: number | undefined, decimals: number) =>
  v === undefined ? '—' : plusSign(v) + fixed(v, decimals);
