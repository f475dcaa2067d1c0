import { APP_VERSION } from '../config';
import { channelStatusText } from '../format/channelStatus';
import { signalsLoaded } from '../format/signalCount';
import type { ChannelStatus } from '../live/SignalSocket';
import { AboutEntry } from './AboutEntry';
import { PAGES, type PageId } from './pages';

interface SidebarProps {
  activePage: PageId;
  onNavigate: (page: PageId) => void;
  status: ChannelStatus;
  /** Signals held, and all that came (more only once the oldest had to go). */
  count: number;
  total: number;
  onSignOut: () => void;
}

export function Sidebar({ activePage, onNavigate, status, count, total, onSignOut }: SidebarProps) {
  return (
    <aside className="sidebar">
      <div className="sidebar-logo">
        <span className="logo-icon">◈</span>
        <span className="logo-text">Vireo</span>
      </div>
      <nav className="sidebar-nav">
        {PAGES.map((page) => (
          <button
            key={page.id}
            type="button"
            className={page.id === activePage ? 'nav-item active' : 'nav-item'}
            aria-current={page.id === activePage ? 'page' : undefined}
            onClick={() => onNavigate(page.id)}
          >
            <span className="nav-icon">{page.icon}</span>
            {page.label}
          </button>
        ))}
      </nav>
      <div className="sidebar-status">
        <span className={status === 'live' ? 'status-dot connected' : 'status-dot disconnected'} />
        {channelStatusText(status)}
      </div>
      <div className="sidebar-signals-count">{signalsLoaded(count, total)}</div>
      <button type="button" className="logout-btn" onClick={onSignOut}>
        Sign out
      </button>
      <AboutEntry version={APP_VERSION} />
    </aside>
  );
}
