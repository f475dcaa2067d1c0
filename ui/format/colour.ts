// Colours that carry meaning (gain, loss, neutral). The market cards keep their brighter palette.

export type Palette = { gain: string; loss: string; neutral: string };

export const THEME: Palette = { gain: 'var(--green)', loss: 'var(--red)', neutral: 'var(--yellow)' };
export const BRIGHT: Palette = { gain: '#00ff88', loss: '#ff4444', neutral: '#ffcc00' };

export const gainLossColour = (up: boolean, palette: Palette = THEME): string => (up ? palette.gain : palette.loss);

/** Above `band` is a gain, below `-band` a loss, and between them neutral. */
export const bandColour = (value: number, band: number, palette: Palette = THEME): string =>
  value > band ? palette.gain : value < -band ? palette.loss : palette.neutral;
