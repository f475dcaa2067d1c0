import { ActionFailure } from './ActionFailure';

interface RefreshButtonProps {
  busy: boolean;
  onRefresh: () => void;
  /** Why the last refresh failed, said just before the button. */
  failure?: string;
}

export function RefreshButton({ busy, onRefresh, failure }: RefreshButtonProps) {
  return (
    <>
      <ActionFailure message={failure} />
      <button type="button" className="refresh-btn" disabled={busy} onClick={onRefresh}>
        {busy ? '...' : '↺ Refresh'}
      </button>
    </>
  );
}
