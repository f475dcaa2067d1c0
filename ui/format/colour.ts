// Colours that carry meaning (gain, loss, neutral). The market cards keep their brighter palette.

export type Palette = { gain: string; loss: string; neutral: string };

export const THEME: Palette = { gain: 'var(--green)', loss: 'var(--red)', neutral: 'var(--yellow)' };
export const BRIGHT: Palette = { gain: '#00ff88', loss: '#ff4444', neutral: '#ffcc00' };

export const gainLossColour = (up: boolean, palette: Palette = THEME): string => (up ? palette.gain : palette.loss);

/** Above `band` is a gain, below `-band` a loss, and between them neutral. */
export const bandColour = (value: number, band: number, palette: Palette = THEME): string =>
  value > band ? palette.gain : value < -band ? palette.loss : palette.neutral;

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
