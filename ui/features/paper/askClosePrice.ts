import type { PaperTrade } from '../../api/model/paper';
import { plainNumber } from '../../format/number';
import { readTypedPrice } from '../../format/typedPrice';

/**
 * The price typed in the browser's prompt; nothing when cancelled. An answer that is no positive
 * price is refused with the reason in an alert, as the prompt itself is a native dialog.
 */
export function askClosePrice({ symbol, entry_price }: PaperTrade): number | undefined {
  const answer = window.prompt(
    `Close ${symbol ?? ''} at what price?`,
    entry_price === undefined ? '' : plainNumber(entry_price),
  );
  if (answer === null) return undefined;
  const typed = readTypedPrice(answer);
  if (typed.ok) return typed.price;
  window.alert(typed.reason);
  return undefined;
}
