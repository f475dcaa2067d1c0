// The Signals page heading once the list is narrowed.

/** What the list is narrowed to, as the heading names it. */
export interface NarrowedBy {
  symbol?: string;
  direction?: string;
  timeframe?: string;
  /** Whole per cent. */
  minConfidence?: number;
  search?: string;
}

/** The filters in the heading's words: "ETH/USDT", "LONG", "1h", "≥ 70%", "“breakout”". */
export function filterParts({ symbol, direction, timeframe, minConfidence, search }: NarrowedBy): string[] {
  const words = search?.trim();
  return [
    symbol,
    direction,
    timeframe,
    minConfidence ? `≥ ${minConfidence}%` : undefined,
    words ? `“${words}”` : undefined,
  ].filter((part): part is string => !!part);
}

/** "15 of 40 · ETH/USDT, LONG": the cards shown, of the signals that match, and what they match. */
export function narrowedHeading(shown: number, matching: number, by: NarrowedBy): string {
  return `${shown} of ${matching} · ${filterParts(by).join(', ')}`;
}
