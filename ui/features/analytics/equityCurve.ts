const WIDTH = 800;
const HEIGHT = 160;
/** Space kept clear above the highest and below the lowest value. */
const MARGIN = 10;
const STARTING_CAPITAL = 10000;

export interface EquityCurve {
  /** "x,y" per value, in list order, joined by spaces. */
  points: string;
  colour: string;
}

/** The equity values placed in an 800 × 160 drawing; none for fewer than two values. */
export function equityCurve(equity: number[]): EquityCurve | undefined {
  const n = equity.length;
  if (n < 2) return undefined;
  let min = Infinity;
  let max = -Infinity;
  for (const v of equity) {
    min = Math.min(min, v);
    max = Math.max(max, v);
  }
  // A flat curve lies on the bottom line.
  const range = max - min || 1;
  const points = equity
    .map((v, i) => `${(i / (n - 1)) * WIDTH},${HEIGHT - ((v - min) / range) * (HEIGHT - 2 * MARGIN) - MARGIN}`)
    .join(' ');
  return { points, colour: equity[n - 1] >= STARTING_CAPITAL ? '#22c55e' : '#ef4444' };
}
