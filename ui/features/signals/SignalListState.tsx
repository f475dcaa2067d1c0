import type { ReactNode } from 'react';
import { KeptNote, RequestFailure, type ShownRequest } from '../../components/PanelState';
import { failureMessage } from '../../format/failure';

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
 * failure with Retry, above any signal pushed meanwhile. Signals kept from the last run say
 * from when they are, and that asking again failed, until an answer replaces them.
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
          {state.remembered && (
            <div className="signal-list-note">
              <KeptNote request={load} />
            </div>
          )}
          {children}
        </>
      );
  }
}
