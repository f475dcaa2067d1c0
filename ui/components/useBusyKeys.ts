import { useCallback, useState } from 'react';
import type { Outcome } from './useAction';

/**
 * A busy state per key (a signal's id): work for one key marks that key alone, and its end
 * frees that key alone, however many others run meanwhile. Never throws.
 */
export function useBusyKeys() {
  const [busy, setBusy] = useState<ReadonlySet<string>>(() => new Set());

  const track = useCallback(async <R>(key: string, work: () => Promise<R>): Promise<Outcome<R>> => {
    setBusy((keys) => new Set(keys).add(key));
    try {
      return { ok: true, value: await work() };
    } catch (error) {
      return { ok: false, error };
    } finally {
      setBusy((keys) => {
        const rest = new Set(keys);
        rest.delete(key);
        return rest;
      });
    }
  }, []);

  return { busy, track };
}
