import { useEffect, useState } from 'react';
import type { Watchlist } from '../../api/model/account';
import { WATCHLIST_QUICK_ADD } from '../../api/symbols';
import { ActionFailure } from '../../components/ActionFailure';
import { failureMessage } from '../../format/failure';
import { useWatchlistEdits } from './useWatchlistEdits';

interface WatchlistEditorProps {
  initial: Watchlist;
  /** Told the symbols when shown and after every confirmed edit. */
  onSymbols: (symbols: readonly string[]) => void;
}

/** Edits one watchlist; every edit is sent in turn and the service's answer is what shows. */
export function WatchlistEditor({ initial, onSymbols }: WatchlistEditorProps) {
  const { watchlist, failure, submit } = useWatchlistEdits(initial);
  const [newSymbol, setNewSymbol] = useState('');
  const { symbols } = watchlist;
  useEffect(() => onSymbols(symbols), [symbols, onSymbols]);

  const add = async (text: string) => {
    const symbol = text.trim();
    if (!symbol || symbols.includes(symbol)) return;
    // A failed add keeps the typed symbol for another try; one typed meanwhile stays too.
    if (await submit({ add: symbol })) setNewSymbol((typed) => (typed.trim() === symbol ? '' : typed));
  };
  const remove = (symbol: string) => submit({ remove: symbol });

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
        <ActionFailure message={failure === undefined ? undefined : failureMessage(failure, 'Watchlist not changed')} />
      </div>
      <div className="quick-symbols">
        {WATCHLIST_QUICK_ADD.filter((s) => !symbols.includes(s)).map((s) => (
          <button key={s} type="button" className="quick-chip" onClick={() => add(s)}>
            + {s}
          </button>
        ))}
      </div>
    </>
  );
}
