import { useState, type Dispatch, type SetStateAction } from 'react';
import { usersApi } from '../../api';
import { asArray, asNumber, asRecord, asString } from '../../api/read';

const QUICK_ADD = 'BTC/USDT ETH/USDT SOL/USDT BNB/USDT XRP/USDT XAU/USD XAG/USD WTI/USD EUR/USD GBP/USD USD/JPY'.split(
  ' ',
);

interface WatchlistEditorProps {
  watchlists: unknown[];
  onWatchlistsChange: Dispatch<SetStateAction<unknown[]>>;
}

/** Edits the first watchlist; every edit is sent at once and the answer replaces it. */
export function WatchlistEditor({ watchlists, onWatchlistsChange }: WatchlistEditorProps) {
  const [newSymbol, setNewSymbol] = useState('');
  const first = asRecord(watchlists[0]);
  const id = asNumber(first?.id) ?? asString(first?.id);
  // A watchlist without an id cannot be addressed on the service.
  if (!first || id === undefined) return null;

  const symbols = asArray(first.symbols).filter((s): s is string => typeof s === 'string');

  // Built from the symbols as last shown: of two edits in flight, the later answer wins.
  const send = async (next: string[]) => {
    const answer = await usersApi.updateWatchlist(id, first.name as string, next);
    // An answer that is not this watchlist would take the editor away with it.
    if (asRecord(answer)?.id !== first.id) return;
    onWatchlistsChange((lists) => lists.map((list) => (asRecord(list)?.id === first.id ? answer : list)));
  };

  // A failed edit changes nothing and shows nothing.
  const add = async (text: string) => {
    const symbol = text.trim();
    if (!symbol || symbols.includes(symbol)) return;
    try {
      await send([...symbols, symbol]);
      setNewSymbol('');
    } catch {
      // The typed symbol stays for another try.
    }
  };
  const remove = (symbol: string) => send(symbols.filter((s) => s !== symbol)).catch(() => {});

  return (
    <>
      <div className="symbol-tags">
        {symbols.map((symbol, index) => (
          <span key={index} className="symbol-tag">
            {symbol}
            <button
              type="button"
              className="symbol-remove"
              aria-label={`Remove ${symbol}`}
              onClick={() => remove(symbol)}
            >
              ✕
            </button>
          </span>
        ))}
      </div>
      <div className="add-symbol-row">
        <input
          className="settings-input"
          placeholder="e.g. SOL/USDT or XAU/USD"
          value={newSymbol}
          onChange={(e) => setNewSymbol(e.target.value.toUpperCase())}
          onKeyDown={(e) => e.key === 'Enter' && add(newSymbol)}
        />
        <button type="button" className="add-btn" onClick={() => add(newSymbol)}>
          Add
        </button>
      </div>
      <div className="quick-symbols">
        {QUICK_ADD.filter((s) => !symbols.includes(s)).map((s) => (
          <button key={s} type="button" className="quick-chip" onClick={() => add(s)}>
            + {s}
          </button>
        ))}
      </div>
    </>
  );
}
