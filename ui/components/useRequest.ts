import { useCallback, useEffect, useRef, useState } from 'react';

/**
 * What a view can say about its data. `failed` means nothing ever arrived; a failed reload keeps
 * the last answer (`empty` or `loaded`) with the time it came (`asOf`) and the reload's error.
 */
export type RequestState<T> =
  | { kind: 'loading' }
  | { kind: 'failed'; error: unknown }
  | { kind: 'empty'; asOf?: Date; refreshError?: unknown }
  | { kind: 'loaded'; data: T; asOf?: Date; refreshError?: unknown };

export type Answer<T> = { ok: true; data: T; empty: boolean } | { ok: false; error: unknown };

/** The state once an answer (or its failure) has come at `at`. Only an answer's data (with its `asOf`) is kept. */
export function answered<T>(previous: RequestState<T>, answer: Answer<T>, at: Date): RequestState<T> {
  if (answer.ok) return answer.empty ? { kind: 'empty', asOf: at } : { kind: 'loaded', data: answer.data, asOf: at };
  const kept = previous.kind === 'empty' || previous.kind === 'loaded' ? previous : undefined;
  return kept?.asOf ? { ...kept, refreshError: answer.error } : { kind: 'failed', error: answer.error };
}

export type Request<T> = {
  state: RequestState<T>;
  reload: () => Promise<void>;
  /** A reload is on its way; what is shown stays until it answers. */
  reloading: boolean;
};

/**
 * Sends `load` when the view is first shown and again whenever `key` changes (each visit to a
 * page loads again). `reload` asks again but keeps what is shown until the new answer; it settles once that is shown.
 * Only the latest request's answer is kept; answers after the view is gone are dropped.
 */
export function useRequest<T>(
  load: () => Promise<T>,
  { isEmpty, key }: { isEmpty?: (data: T) => boolean; key?: unknown } = {},
): Request<T> {
  const [state, setState] = useState<RequestState<T>>({ kind: 'loading' });
  const [reloading, setReloading] = useState(false);
  const latest = useRef({ ticket: 0 });
  // The newest callers are read at answer time, so inline functions do not resend the request.
  const callers = useRef({ load, isEmpty });
  callers.current = { load, isEmpty };

  const send = useCallback(() => {
    const ticket = ++latest.current.ticket;
    const settle = (answer: Answer<T>) => {
      if (ticket !== latest.current.ticket) return;
      setState((previous) => answered(previous, answer, new Date()));
      setReloading(false);
    };
    return callers.current.load().then(
      (data) => settle({ ok: true, data, empty: callers.current.isEmpty?.(data) ?? false }),
      (error: unknown) => settle({ ok: false, error }),
    );
  }, []);

  const reload = useCallback(() => {
    setReloading(true);
    return send();
  }, [send]);

  useEffect(() => {
    setState({ kind: 'loading' });
    setReloading(false);
    send();
    const requests = latest.current;
    return () => {
      requests.ticket++;
    };
  }, [key, send]);

  return { state, reload, reloading };
}
