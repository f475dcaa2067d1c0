interface RefreshButtonProps {
  busy: boolean;
  onRefresh: () => void;
}

export function RefreshButton({ busy, onRefresh }: RefreshButtonProps) {
  return (
    <button type="button" className="refresh-btn" disabled={busy} onClick={onRefresh}>
      {busy ? '...' : '↺ Refresh'}
    </button>
  );
}
