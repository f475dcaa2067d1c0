import type { ReactNode } from 'react';
import { AnalyticsPage } from '../features/analytics/AnalyticsPage';
import { MarketsPage } from '../features/markets/MarketsPage';
import { PaperPage } from '../features/paper/PaperPage';
import { SettingsAlertsPage } from '../features/settings/SettingsAlertsPage';
import { Dashboard } from '../features/signals/Dashboard';
import type { GapNote } from '../features/signals/SignalList';
import { SignalsPage, type SignalsAsk } from '../features/signals/SignalsPage';
import type { SharedData } from './useSharedData';

/** What the workspace holds for its pages; each takes what it shows. */
export interface Workspace {
  shared: SharedData;
  /** The note about a gap in the shared signals, while there is one. */
  gap?: GapNote;
  /** Loads the shared data again, and tries the channel at once if it is down. */
  refresh: () => Promise<void>;
  /** Loads again what the shown page shows, as F5 does. */
  refreshPage: () => void;
  /** Changes with each refresh of the page. */
  pageLoads: number;
  chartSymbol: string;
  onChartSymbolChange: (symbol: string) => void;
  /** Opens the Dashboard with this TradingView symbol charted. */
  showOnChart: (chartSymbol: string) => void;
  signalsAsk?: SignalsAsk;
}

interface Page {
  id: string;
  icon: string;
  label: string;
  title: string;
  /** What a refresh of the page reloads: the shared data it shows, or its own (every panel of the page shown afresh). */
  data: 'shared' | 'own';
  content: (workspace: Workspace) => ReactNode;
}

/** The workspace pages, in navigation order: the sidebar, the title, Ctrl+1… and the page shown all come from here. */
export const PAGES = [
  {
    id: 'dashboard',
    icon: '▦',
    label: 'Dashboard',
    title: 'Dashboard',
    data: 'shared',
    content: ({ shared, ...workspace }) => (
      <Dashboard
        chartSymbol={workspace.chartSymbol}
        onChartSymbolChange={workspace.onChartSymbolChange}
        feed={shared.feed}
        load={shared.load}
        gap={workspace.gap}
        executions={shared.executions}
        onSignalExecuted={shared.markExecuted}
        onHoldSignals={shared.holdSignals}
        onRefresh={workspace.refresh}
        refreshing={shared.busy}
        refreshFailure={shared.refreshFailure}
      />
    ),
  },
  {
    id: 'signals',
    icon: '◎',
    label: 'Signals',
    title: 'Signals & Confluence',
    data: 'shared',
    content: ({ shared, ...workspace }) => (
      <SignalsPage
        feed={shared.feed}
        load={shared.load}
        gap={workspace.gap}
        executions={shared.executions}
        onSignalExecuted={shared.markExecuted}
        onHoldSignals={shared.holdSignals}
        onRefresh={workspace.refreshPage}
        refreshing={shared.busy}
        refreshFailure={shared.refreshFailure}
        pageLoads={workspace.pageLoads}
        ask={workspace.signalsAsk}
        onShowOnChart={workspace.showOnChart}
      />
    ),
  },
  { id: 'markets', icon: '◉', label: 'Markets', title: 'Global Markets', data: 'own', content: () => <MarketsPage /> },
  {
    id: 'analytics',
    icon: '▲',
    label: 'Analytics',
    title: 'Analytics & Backtest',
    data: 'shared',
    content: ({ shared }) => (
      <AnalyticsPage performance={shared.performance} rankings={shared.rankings} load={shared.load} />
    ),
  },
  {
    id: 'paper',
    icon: '📋',
    label: 'Paper',
    title: 'Paper Trading',
    data: 'own',
    content: ({ shared }) => <PaperPage feed={shared.feed} onHoldSignals={shared.holdSignals} />,
  },
  {
    id: 'settings',
    icon: '◈',
    label: 'Settings',
    title: 'Settings',
    data: 'own',
    content: ({ shared }) => <SettingsAlertsPage onRefreshData={shared.reload} />,
  },
] as const satisfies readonly Page[];

export type PageId = (typeof PAGES)[number]['id'];
