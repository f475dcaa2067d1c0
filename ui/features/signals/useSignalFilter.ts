import { useCallback, useState } from 'react';
import { storedUserNumber } from '../../api/identity';
import { keptFilterText, readKeptFilter, type SignalFilter } from './signalFilter';

/**
 * The Signals page's filter, kept on this machine for each user (the service never sees it);
 * the search is the visit's own. `null` clears everything.
 */
export function useSignalFilter(): [SignalFilter, (change: Partial<SignalFilter> | null) => void] {
  const [key] = useState(() => `signal-filters:${storedUserNumber()}`);
  const [filter, setFilter] = useState<SignalFilter>(() => readKeptFilter(localStorage.getItem(key)));
  const change = useCallback(
    (change: Partial<SignalFilter> | null) =>
      setFilter((now) => {
        const next = change ? { ...now, ...change } : {};
        // A full or refused storage costs the next visit its filter, not this one.
        try {
          localStorage.setItem(key, keptFilterText(next));
        } catch {
          /* kept for this visit only */
        }
        return next;
      }),
    [key],
  );
  return [filter, change];
}
