interface TopBarProps {
  title: string;
  live: boolean;
  signalCount: number;
}

const LIVE_DOT = { width: 6, height: 6, borderRadius: '50%', background: 'var(--green)', display: 'inline-block' };

export function TopBar({ title, live, signalCount }: TopBarProps) {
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
        {/* Always plural here, unlike the sidebar's count line. */}
        <span className="topbar-count">{signalCount} signals</span>
      </div>
    </header>
  );
}
