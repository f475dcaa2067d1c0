import type { ReactNode } from 'react';
import { KeptNote, RequestFailure, type ShownRequest } from '../../components/PanelState';
import { failureMessage, keptNote } from '../../format/failure';

interface SignalListStateProps {
  /** How loading the shared signals went. */
  load: ShownRequest<null>;
  /** Whether any signal is there to list (pushed ones count). */
  listed: boolean;
  /** The list itself. */
  children: ReactNode;
}

/**
 * A signal list as the shared data's loading went. A list is said to be empty only after an
 * answer said so: a first load still on its way reads as loading, one that failed as its
 * failure with Retry, above any signal pushed meanwhile. Signals kept from the last run stay
 * when the first load fails, under a line that says from when they are.
 */
export function SignalListState({ load, listed, children }: SignalListStateProps) {
  const { state, reload, reloading = false } = load;
  switch (state.kind) {
    case 'loading':
      return listed ? children : <div className="panel-loading">Loading signals...</div>;
    case 'failed':
      return (
        <>
          <div className="signal-list-note">
            <RequestFailure text={failureMessage(state.error, "Couldn't load")} retry={reload} busy={reloading} />
          </div>
          {listed && children}
        </>
      );
    default:
      return (
        <>
          {state.remembered && state.refreshError !== undefined && (
            <div className="signal-list-note">
              <KeptNote request={load} />
            </div>
          )}
          {children}
        </>
      );
  }
}

/**
 * Beside the list's title, from when the signals kept from the last run are, until an answer
 * replaces them. In the title row, so the cards are drawn where the answer's will be.
 */
export function SignalsAsOf({ load }: { load: ShownRequest<null> }) {
  const { state } = load;
  if (state.kind === 'loading' || state.kind === 'failed') return null;
  if (!state.remembered || !state.asOf || state.refreshError !== undefined) return null;
  return <span className="kept-note">{keptNote(state.asOf)}</span>;
}
