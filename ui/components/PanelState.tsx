import type { ReactNode } from 'react';
import { EmptyState } from './EmptyState';
import type { RequestState } from './useRequest';

/**
 * The one way a panel shows a request: its loading line, its empty note, its failure, or the
 * answer. A panel that shows the same frame for a failure as for an empty answer passes that
 * frame as `failed`.
 */
export function PanelState<T>({
  state,
  loading,
  empty,
  failed,
  children,
}: {
  state: RequestState<T>;
  loading: string;
  empty?: string | ReactNode;
  failed: ReactNode | ((error: unknown) => ReactNode);
  children: (data: T) => ReactNode;
}) {
  switch (state.kind) {
    case 'loading':
      return <div className="panel-loading">{loading}</div>;
    case 'empty':
      return typeof empty === 'string' ? <EmptyState text={empty} /> : (empty ?? null);
    case 'failed':
      return typeof failed === 'function' ? failed(state.error) : failed;
    case 'loaded':
      return children(state.data);
  }
}
