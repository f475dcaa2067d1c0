import { BRIGHT, gainLossColour, THEME } from '../../format/colour';

/** Neither gain nor loss, and no warning either. */
export const MUTED = 'var(--text-muted)';

export const biasColour = (bias: string | undefined): string =>
  bias === 'BULLISH' ? THEME.gain : bias === 'BEARISH' ? THEME.loss : MUTED;

export const tradeSignalColour = (signal: string): string =>
  signal === 'BUY' ? BRIGHT.gain : signal === 'SELL' ? BRIGHT.loss : BRIGHT.neutral;

/** The market cards' sign test looks at the unrounded value; a missing one counts as 0. */
const isUp = (v: number | undefined): boolean => (v ?? 0) >= 0;

export const brightTrendColour = (v: number | undefined): string => gainLossColour(isUp(v), BRIGHT);

/** The class of a value shown as a gain or a loss. */
export const trendTone = (v: number | undefined): 'pos' | 'neg' => (isUp(v) ? 'pos' : 'neg');
