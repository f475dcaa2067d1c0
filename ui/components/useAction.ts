import { useCallback, useRef, useState } from 'react';
import { failureMessage } from '../format/failure';

export type Outcome<R> = { ok: true; value: R } | { ok: false; error: unknown };

export type Action<A extends unknown[], R> = {
  busy: boolean;
  /** The last run's error, until the next run starts. */
  error: unknown;
  /** What to tell the user about that error, shown beside the action's control. */
  failure: string | undefined;
  run: (...args: A) => Promise<Outcome<R>>;
};

/**
 * Runs `act` with a busy state; never throws, so no caller needs its own try/finally. Every
 * failure is kept to be stated: the service's `detail`, else `failed` and what went wrong
 * ("Not saved — the service could not be reached.").
 */
export function useAction<A extends unknown[], R>(
  act: (...args: A) => Promise<R>,
  { failed }: { failed: string },
): Action<A, R> {
  const [busy, setBusy] = useState(false);
  // Boxed, so that even a rejection with no value counts as a failure.
  const [failure, setFailure] = useState<{ error: unknown }>();
  const latest = useRef(act);
  latest.current = act;

  const run = useCallback(async (...args: A): Promise<Outcome<R>> => {
    setBusy(true);
    setFailure(undefined);
    try {
      return { ok: true, value: await latest.current(...args) };
    } catch (caught) {
      setFailure({ error: caught });
      return { ok: false, error: caught };
    } finally {
      setBusy(false);
    }
  }, []);

  return {
    busy,
    error: failure?.error,
    failure: failure && failureMessage(failure.error, failed),
    run,
  };
}
