import { useCallback, useEffect, useRef, useState } from 'react';
import { recall, remember } from '../api/lastKnown';

/** What a view shows of an answer: when it came, whether asking again failed, whether it is from the last run. */
interface Kept {
  asOf?: Date;
  refreshError?: unknown;
  /** Kept in the profile by the last run; no answer of this run has confirmed it yet. */
  remembered?: boolean;
}

/**
 * What a view can say about its data. `failed` means nothing ever arrived; a failed reload keeps
 * the last answer (`empty` or `loaded`) with the time it came (`asOf`) and the reload's error.
 */
export type RequestState<T> =
  | { kind: 'loading' }
  | { kind: 'failed'; error: unknown }
  | ({ kind: 'empty' } & Kept)
  | ({ kind: 'loaded'; data: T } & Kept);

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

/** The answer the last run kept under `name`, shown until this run's answer comes. */
function rememberedState<T>(name: string | undefined, isEmpty?: (data: T) => boolean): RequestState<T> | undefined {
  const kept = name === undefined ? undefined : recall(name);
  if (!kept) return undefined;
  // Written by this view from its own typed answer, under the same version: read as it was kept.
  const data = kept.data as T;
  const shown = { asOf: kept.savedAt, remembered: true };
  return isEmpty?.(data) ? { kind: 'empty', ...shown } : { kind: 'loaded', data, ...shown };
}

/**
 * Sends `load` when the view is first shown and again whenever `key` changes (each visit to a
 * page loads again). `reload` asks again but keeps what is shown until the new answer; it settles once that is shown.
 * Only the latest request's answer is kept; answers after the view is gone are dropped.
 *
 * With `remember`, each answer is kept in the profile under that name, and the view starts
 * from the one kept last (marked as such) instead of a loading line. Never for answers that
 * hold anything private, such as the account's settings.
 */
export function useRequest<T>(
  load: () => Promise<T>,
  { isEmpty, key, remember: name }: { isEmpty?: (data: T) => boolean; key?: unknown; remember?: string } = {},
): Request<T> {
  const [state, setState] = useState<RequestState<T>>(() => rememberedState(name, isEmpty) ?? { kind: 'loading' });
  const [reloading, setReloading] = useState(false);
  const latest = useRef({ ticket: 0 });
  // The key the state was started for: a new one starts from a loading line.
  const startedFor = useRef(key);
  // The newest callers are read at answer time, so inline functions do not resend the request.
  const callers = useRef({ load, isEmpty, name });
  callers.current = { load, isEmpty, name };

  const send = useCallback(() => {
    const ticket = ++latest.current.ticket;
    const settle = (answer: Answer<T>) => {
      if (ticket !== latest.current.ticket) return;
      setState((previous) => answered(previous, answer, new Date()));
      setReloading(false);
    };
    return callers.current.load().then(
      (data) => {
        const { name: kept, isEmpty: empty } = callers.current;
        if (kept !== undefined && ticket === latest.current.ticket) remember(kept, data);
        settle({ ok: true, data, empty: empty?.(data) ?? false });
      },
      (error: unknown) => settle({ ok: false, error }),
    );
  }, []);

  const reload = useCallback(() => {
    setReloading(true);
    return send();
  }, [send]);

  useEffect(() => {
    if (startedFor.current !== key) {
      startedFor.current = key;
      setState({ kind: 'loading' });
    }
    setReloading(false);
    send();
    const requests = latest.current;
    return () => {
      requests.ticket++;
    };
  }, [key, send]);

  return { state, reload, reloading };
}
