import { APP_VERSION } from '../config';
import { signalsLoaded } from '../format/signalCount';
import { AboutEntry } from './AboutEntry';
import { PAGES, type PageId } from './pageList';

interface SidebarProps {
  activePage: PageId;
  onNavigate: (page: PageId) => void;
  live: boolean;
  /** Signals held, and all that came (more only once the oldest had to go). */
  count: number;
  total: number;
  onSignOut: () => void;
}

export function Sidebar({ activePage, onNavigate, live, count, total, onSignOut }: SidebarProps) {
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
        <span className={live ? 'status-dot connected' : 'status-dot disconnected'} />
        {live ? 'Live feed' : 'Reconnecting...'}
      </div>
      <div className="sidebar-signals-count">{signalsLoaded(count, total)}</div>
      <button type="button" className="logout-btn" onClick={onSignOut}>
        Sign out
      </button>
      <AboutEntry version={APP_VERSION} />
    </aside>
  );
}
