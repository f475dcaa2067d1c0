import { useEffect, useRef } from 'react';
import { signalsBadge } from '../format/signalCount';

interface TopBarProps {
  title: string;
  live: boolean;
  count: number;
  total: number;
}

export function TopBar({ title, live, count, total }: TopBarProps) {
  // The page's one heading; the workspace opens (after sign-in) with focus on it, so a
  // keyboard or screen-reader user starts at the top instead of on the document body.
  const heading = useRef<HTMLSpanElement>(null);
  useEffect(() => heading.current?.focus(), []);
  return (
    <header className="topbar">
      <span ref={heading} className="topbar-title" role="heading" aria-level={1} tabIndex={-1}>
        {title}
      </span>
      <div className="topbar-right">
        <span className="topbar-status" aria-live="polite">
          {live ? (
            <span className="topbar-live">
              <span className="topbar-live-dot" />
              Live
            </span>
          ) : (
            <span className="topbar-offline">Offline</span>
          )}
        </span>
        <span className="topbar-count">{signalsBadge(count, total)}</span>
      </div>
    </header>
  );
}
