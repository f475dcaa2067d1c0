import { useCallback, useEffect, useRef, useState } from 'react';
import { authApi } from '../api';
import { storedUserNumber } from '../api/identity';
import { SignalSocket, type ChannelStatus } from '../live/SignalSocket';
import { Boundary } from '../components/ErrorBoundary';
import { LoginScreen } from '../features/sign-in/LoginScreen';
import type { SignalsAsk } from '../features/signals/SignalsPage';
import { PAGES, type PageId, type Workspace } from './pages';
import { ServiceBanner } from './ServiceBanner';
import { Sidebar } from './Sidebar';
import { TopBar } from './TopBar';
import { useSharedData } from './useSharedData';
import { useShortcuts, type Shortcut } from './useShortcuts';
import type { OpenSignal } from '../live/notifications';
import './frame.css';

export function App() {
  const [signedIn, setSignedIn] = useState(() => authApi.isLoggedIn());
  const [status, setStatus] = useState<ChannelStatus>('reconnecting');
  const [activePage, setActivePage] = useState<PageId>('dashboard');
  const [chartSymbol, setChartSymbol] = useState('BTCUSD');
  // What the Signals page is to do as it shows: point out a signal or go to its search. Leaving it drops that.
  const [signalsAsk, setSignalsAsk] = useState<SignalsAsk>();
  const asks = useRef(0);
  // Counts the trader's refreshes of the page, so that what a page loads itself loads again.
  const [pageLoads, setPageLoads] = useState(0);
  const socket = useRef<SignalSocket | null>(null);
  const shared = useSharedData();
  const { reload, addPushed, sync, feed } = shared;

  const navigate = useCallback((page: PageId, ask?: Omit<SignalsAsk, 'seq'>) => {
    setActivePage(page);
    setSignalsAsk(ask && { ...ask, seq: ++asks.current });
  }, []);

  // The window comes to the front (the shell raises it too), with the signal pointed out.
  const openFromNotification = useCallback<OpenSignal>(
    (signalId) => {
      window.focus();
      navigate('signals', { signalId });
    },
    [navigate],
  );

  // Sign-in start. Without a readable user number there is no channel and no
  // initial load; the workspace waits for a refresh. The channel catches up by itself.
  useEffect(() => {
    if (!signedIn) return;
    const userNumber = storedUserNumber();
    if (!userNumber) return;
    const channel = new SignalSocket(userNumber, sync, openFromNotification);
    socket.current = channel;
    const stopSignals = channel.onSignal(addPushed);
    const stopStatus = channel.onStatus(setStatus);
    channel.connect();
    void reload();
    return () => {
      stopSignals();
      stopStatus();
      channel.disconnect();
    };
  }, [signedIn, addPushed, sync, reload, openFromNotification]);

  // A refresh also tries the channel at once if it is down.
  const refresh = useCallback(() => {
    socket.current?.retryNow();
    return reload();
  }, [reload]);

  const page = PAGES.find((p) => p.id === activePage)!;
  // What the page shows of the shared data is loaded again; what it loads itself, by showing it afresh.
  const refreshPage = () => {
    setPageLoads((n) => n + 1);
    if (page.data === 'shared') void refresh();
  };

  useShortcuts(
    signedIn
      ? (shortcut: Shortcut) => {
          if (shortcut.kind === 'page') navigate(PAGES[shortcut.index]!.id);
          else if (shortcut.kind === 'refresh') refreshPage();
          else navigate('signals', { search: true });
        }
      : undefined,
    PAGES.length,
  );

  // The identity, the channel and all the data go, so the next user sees nothing of this one;
  // the page and the chart symbol stay for the next sign-in.
  const signOut = () => {
    socket.current?.disconnect();
    socket.current = null;
    authApi.logout();
    shared.clear();
    setStatus('reconnecting');
    setSignedIn(false);
  };

  if (!signedIn) return <LoginScreen onLogin={() => setSignedIn(true)} />;

  const counts = { count: feed.count, total: feed.total };
  const workspace: Workspace = {
    shared,
    gap: feed.gap ? { onDismiss: shared.dismissGap } : undefined,
    refresh,
    refreshPage,
    pageLoads,
    chartSymbol,
    onChartSymbolChange: setChartSymbol,
    showOnChart: (symbol: string) => {
      setChartSymbol(symbol);
      navigate('dashboard');
    },
    signalsAsk,
  };

  return (
    <div className="app">
      <Sidebar
        activePage={activePage}
        onNavigate={navigate}
        status={status}
        {...shared.sidebarCounts}
        onSignOut={signOut}
      />
      <main className="main-content">
        <TopBar title={page.title} live={status === 'live'} {...counts} />
        <ServiceBanner />
        <div className="main-body">
          {/* Keyed by page, so a page that failed starts afresh when shown again; and by
              refresh where the page loads its own data. */}
          <Boundary key={page.data === 'own' ? `${activePage}:${pageLoads}` : activePage} name={`${page.label} page`}>
            {page.content(workspace)}
          </Boundary>
        </div>
      </main>
    </div>
  );
}
