import { signalsBadge } from '../format/signalCount';

interface TopBarProps {
  title: string;
  live: boolean;
  count: number;
  total: number;
}

const LIVE_DOT = { width: 6, height: 6, borderRadius: '50%', background: 'var(--green)', display: 'inline-block' };

export function TopBar({ title, live, count, total }: TopBarProps) {
  return (
    <header className="topbar">
      <span className="topbar-title">{title}</span>
      <div className="topbar-right">
        {live ? (
          <span className="topbar-live">
            <span style={LIVE_DOT} />
            Live
          </span>
        ) : (
          <span className="topbar-offline">Offline</span>
        )}
        <span className="topbar-count">{signalsBadge(count, total)}</span>
      </div>
    </header>
  );
}
