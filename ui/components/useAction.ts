import { useCallback, useRef, useState } from 'react';

export type Outcome<R> = { ok: true; value: R } | { ok: false; error: unknown };

/**
 * What a failed action leaves behind: `show` keeps the error for the view to state, `ignore`
 * changes nothing (the caller's outcome still says it failed).
 */
export type FailurePolicy = 'show' | 'ignore';

export type Action<A extends unknown[], R> = {
  busy: boolean;
  error: unknown;
  run: (...args: A) => Promise<Outcome<R>>;
};

/** Runs `act` with a busy state; never throws, so no caller needs its own try/finally. */
export function useAction<A extends unknown[], R>(
  act: (...args: A) => Promise<R>,
  failure: FailurePolicy,
): Action<A, R> {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(undefined);
  const latest = useRef({ act, failure });
  latest.current = { act, failure };

  const run = useCallback(async (...args: A): Promise<Outcome<R>> => {
    setBusy(true);
    setError(undefined);
    try {
      return { ok: true, value: await latest.current.act(...args) };
    } catch (caught) {
      if (latest.current.failure === 'show') setError(caught);
      return { ok: false, error: caught };
    } finally {
      setBusy(false);
    }
  }, []);

  return { busy, error, run };
}
