import { useCallback, useEffect, useRef, useState } from 'react';

export type RequestState<T> =
  { kind: 'loading' } | { kind: 'empty' } | { kind: 'failed'; error: unknown } | { kind: 'loaded'; data: T };

export type Request<T> = { state: RequestState<T>; reload: () => Promise<void> };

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
  const latest = useRef({ ticket: 0 });
  // The newest callers are read at answer time, so inline functions do not resend the request.
  const callers = useRef({ load, isEmpty });
  callers.current = { load, isEmpty };

  const send = useCallback(() => {
    const ticket = ++latest.current.ticket;
    return callers.current.load().then(
      (data) => {
        if (ticket !== latest.current.ticket) return;
        const empty = callers.current.isEmpty?.(data) ?? false;
        setState(empty ? { kind: 'empty' } : { kind: 'loaded', data });
      },
      (error: unknown) => {
        if (ticket === latest.current.ticket) setState({ kind: 'failed', error });
      },
    );
  }, []);

  useEffect(() => {
    setState({ kind: 'loading' });
    send();
    const requests = latest.current;
    return () => {
      requests.ticket++;
    };
  }, [key, send]);

  return { state, reload: send };
}
