// Figures shown with their sign, and the stand-ins for a missing one.
import { fixed, fixedAwayFromZero, grouped, plusSign } from './number';

/** `text` of the value, or "—" for no number. */
export const orDash = (v: number | undefined, text: (v: number) => string) => (v === undefined ? '—' : text(v));

/** Grouped digits with "+" above zero; "—" for no number. */
export const signedGrouped = (v?: number) => (v === undefined ? '—' : plusSign(v) + grouped(v));

/** Exactly `decimals` places with "+" above zero; "—" for no number. */
export const signedFixed = (v: number | undefined, decimals: number) =>
  v === undefined ? '—' : plusSign(v) + fixed(v, decimals);

/** "+" from zero on, exactly two decimals, halves rounded away from zero. */
export const signedFixed2 = (v: number) => plusSign(v, true) + fixedAwayFromZero(v, 2);

/** Four decimals; a missing price leaves its cell empty. */
export const price4 = (v: number | undefined) => (v === undefined ? '' : fixedAwayFromZero(v, 4));
