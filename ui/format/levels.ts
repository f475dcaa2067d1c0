// How a signal's levels stand against its entry, as the signal detail shows them.
import { fixed, plusSign } from './number';

const MISSING = '—';

/** A price the price rule would show: zero, NaN and infinities are no price. */
const price = (v: number | undefined): number | undefined => (v && Number.isFinite(v) ? v : undefined);

/** How far a level lies from the entry, in per cent of it, signed: "+1.54%", "-0.80%". */
export function distanceFromEntry(entry: number | undefined, level: number | undefined): string {
  const from = price(entry);
  const to = price(level);
  if (from === undefined || to === undefined) return MISSING;
  const distance = ((to - from) / Math.abs(from)) * 100;
  return `${plusSign(distance)}${fixed(distance, 2)}%`;
}

/** What a target pays for what the stop risks, as "1:2.40"; "—" when either distance is unknown or there is no risk. */
export function rewardToRisk(entry: number | undefined, stop: number | undefined, target: number | undefined): string {
  const from = price(entry);
  const risk = from === undefined || price(stop) === undefined ? 0 : Math.abs(from - price(stop)!);
  const goal = price(target);
  if (!risk || goal === undefined) return MISSING;
  return `1:${fixed(Math.abs(goal - from!) / risk, 2)}`;
}
