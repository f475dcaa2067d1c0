import type { ReactNode } from 'react';
import { failureMessage, keptNote, staleNote } from '../format/failure';
import { EmptyState } from './EmptyState';
import type { Request } from './useRequest';
import './PanelState.css';

/** What PanelState needs of a request: its state and a way to ask again. */
export type ShownRequest<T> = Pick<Request<T>, 'state' | 'reload'> & { reloading?: boolean };

/**
 * The one way a view shows a request: its loading line, its empty note, the answer, or the
 * failure with a way to try again. A failed first load reads as a failure, never as an empty
 * view; a failed reload keeps the last answer and says when it is from, as does an answer kept
 * from the last run. `frame` puts the
 * failure line inside the panel's own box, under its title.
 */
export function PanelState<T>({
  request,
  loading,
  empty,
  frame = (line) => line,
  children,
}: {
  request: ShownRequest<T>;
  loading: string;
  empty?: string | ReactNode;
  frame?: (failure: ReactNode) => ReactNode;
  children: (data: T) => ReactNode;
}) {
  const { state, reload, reloading = false } = request;
  switch (state.kind) {
    case 'loading':
      return <div className="panel-loading">{loading}</div>;
    case 'failed':
      return frame(
        <RequestFailure text={failureMessage(state.error, "Couldn't load")} retry={reload} busy={reloading} />,
      );
    case 'empty':
    case 'loaded': {
      const shown =
        state.kind === 'loaded' ? (
          children(state.data)
        ) : typeof empty === 'string' ? (
          <EmptyState text={empty} />
        ) : (
          empty
        );
      return (
        <>
          <KeptNote request={request} />
          {shown}
        </>
      );
    }
  }
}

/**
 * Above data from an earlier answer: from when it is when the last run kept it, and with a way
 * to try again when asking again failed. Nothing above this run's own fresh answer.
 */
export function KeptNote<T>({ request }: { request: ShownRequest<T> }) {
  const { state, reload, reloading = false } = request;
  if ((state.kind !== 'loaded' && state.kind !== 'empty') || !state.asOf) return null;
  if (state.refreshError !== undefined)
    return <RequestFailure text={staleNote(state.asOf)} retry={reload} busy={reloading} stale />;
  return state.remembered ? <p className="kept-note">{keptNote(state.asOf)}</p> : null;
}

/** A failure line with its Retry button, which stays usable (and focused) while the retry runs. */
export function RequestFailure({
  text,
  retry,
  busy,
  stale = false,
}: {
  text: string;
  retry: () => unknown;
  busy: boolean;
  stale?: boolean;
}) {
  return (
    <p className={stale ? 'request-failure stale' : 'request-failure'}>
      <span>{text}</span>
      {stale && ' · '}
      <button type="button" className="retry-btn" onClick={() => void retry()}>
        {busy ? 'Retrying...' : 'Retry'}
      </button>
    </p>
  );
}
