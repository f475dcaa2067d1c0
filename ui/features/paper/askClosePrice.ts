import type { PaperTrade } from '../../api/model/paper';
import { leadingNumber } from '../../format/leadingNumber';
import { plainNumber } from '../../format/number';

/** The price typed in the browser's prompt; nothing when cancelled, empty, 0 or not a number. */
export function askClosePrice({ symbol, entry_price }: PaperTrade): number | undefined {
  const answer = window.prompt(
    `Close ${symbol ?? ''} at what price?`,
    entry_price === undefined ? '' : plainNumber(entry_price),
  );
  return leadingNumber(answer ?? '') || undefined;
}
