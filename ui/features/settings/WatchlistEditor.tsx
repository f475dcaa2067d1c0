import { useState } from 'react';
import { usersApi } from '../../api';
import type { Watchlist } from '../../api/model/account';
import { ActionFailure } from '../../components/ActionFailure';
import { useAction } from '../../components/useAction';

const QUICK_ADD = 'BTC/USDT ETH/USDT SOL/USDT BNB/USDT XRP/USDT XAU/USD XAG/USD WTI/USD EUR/USD GBP/USD USD/JPY'.split(
  ' ',
);

/** Edits one watchlist; every edit is sent at once and the answer replaces it. */
export function WatchlistEditor({ initial }: { initial: Watchlist }) {
  const [watchlist, setWatchlist] = useState(initial);
  const [newSymbol, setNewSymbol] = useState('');
  const { id, name, symbols } = watchlist;

  // Built from the symbols as last shown: of two edits in flight, the later answer wins.
  // A failed edit changes nothing and says so; a typed symbol stays for another try.
  const edit = useAction(
    async (next: string[]) => {
      const answer = await usersApi.updateWatchlist(id, name, next);
      // An answer that is not this watchlist would take the editor away with it.
      if (answer?.id === id) setWatchlist(answer);
    },
    { failed: 'Watchlist not changed' },
  );

  const add = async (text: string) => {
    const symbol = text.trim();
    if (!symbol || symbols.includes(symbol)) return;
    if ((await edit.run([...symbols, symbol])).ok) setNewSymbol('');
  };
  const remove = (symbol: string) => edit.run(symbols.filter((s) => s !== symbol));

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
        <ActionFailure message={edit.failure} />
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
