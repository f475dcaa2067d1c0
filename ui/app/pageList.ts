/**
 * The workspace pages, in navigation order. `data`: what a refresh of the page reloads, the
 * shared data it shows, or its own (every panel of the page shown afresh).
 */
export const PAGES = [
  { id: 'dashboard', icon: '▦', label: 'Dashboard', title: 'Dashboard', data: 'shared' },
  { id: 'signals', icon: '◎', label: 'Signals', title: 'Signals & Confluence', data: 'shared' },
  { id: 'markets', icon: '◉', label: 'Markets', title: 'Global Markets', data: 'own' },
  { id: 'analytics', icon: '▲', label: 'Analytics', title: 'Analytics & Backtest', data: 'shared' },
  { id: 'paper', icon: '📋', label: 'Paper', title: 'Paper Trading', data: 'own' },
  { id: 'settings', icon: '◈', label: 'Settings', title: 'Settings', data: 'own' },
] as const;

export type PageId = (typeof PAGES)[number]['id'];
