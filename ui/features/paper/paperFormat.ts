// The paper page's own display rules.
import { fixedAwayFromZero, plusSign } from '../../format/number';

export const orDash = (v: number | undefined, text: (v: number) => string) => (v === undefined ? '—' : text(v));

/** "+" from zero on, exactly two decimals. */
export const signedFixed2 = (v: number) => plusSign(v, true) + fixedAwayFromZero(v, 2);

/** A missing price leaves its cell empty. */
export const price4 = (v: number | undefined) => (v === undefined ? '' : fixedAwayFromZero(v, 4));
