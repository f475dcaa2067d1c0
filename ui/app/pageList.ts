/** The workspace pages, in navigation order. */
export const PAGES = [
  { id: 'dashboard', icon: '▦', label: 'Dashboard', title: 'Dashboard' },
  { id: 'signals', icon: '◎', label: 'Signals', title: 'Signals & Confluence' },
  { id: 'markets', icon: '◉', label: 'Markets', title: 'Global Markets' },
  { id: 'analytics', icon: '▲', label: 'Analytics', title: 'Analytics & Backtest' },
  { id: 'paper', icon: '📋', label: 'Paper', title: 'Paper Trading' },
  { id: 'settings', icon: '◈', label: 'Settings', title: 'Settings' },
] as const;

export type PageId = (typeof PAGES)[number]['id'];
