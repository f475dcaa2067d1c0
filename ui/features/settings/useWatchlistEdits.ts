import { useCallback, useRef, useState } from 'react';
import { usersApi } from '../../api';
import type { Watchlist } from '../../api/model/account';

export type WatchlistEdit = { add: string } | { remove: string };

/** The symbols after the edit; undefined when it changes nothing. */
export function edited(symbols: string[], edit: WatchlistEdit): string[] | undefined {
  if ('add' in edit) return symbols.includes(edit.add) ? undefined : [...symbols, edit.add];
  return symbols.includes(edit.remove) ? symbols.filter((s) => s !== edit.remove) : undefined;
}

/**
 * The watchlist as the service last confirmed it, and edits sent one at a time, each applied to
 * the list the one before left: two quick edits both land. A failed edit leaves the confirmed list
 * shown and is kept as `failure` until an edit succeeds.
 */
export function useWatchlistEdits(initial: Watchlist) {
  const [watchlist, setWatchlist] = useState(initial);
  const [failure, setFailure] = useState<unknown>();
  const confirmed = useRef(initial);
  const queue = useRef(Promise.resolve(true));

  /** Settles once the edit is on the service (true) or has failed (false). */
  const submit = useCallback((edit: WatchlistEdit) => {
    const sent = queue.current.then(async () => {
      const { id, name, symbols } = confirmed.current;
      const next = edited(symbols, edit);
      if (!next) return true;
      try {
        const answer = await usersApi.updateWatchlist(id, name, next);
        // An answer that is not this watchlist would take the editor away with it.
        if (answer?.id === id) {
          confirmed.current = answer;
          setWatchlist(answer);
        }
        setFailure(undefined);
        return true;
      } catch (error) {
        setFailure(error);
        return false;
      }
    });
    queue.current = sent;
    return sent;
  }, []);

  return { watchlist, failure, submit };
}
