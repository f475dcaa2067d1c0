import { useEffect, useRef, useState } from 'react';
import { authApi } from '../api';
import { storedUserNumber } from '../api/identity';
import { SignalSocket } from '../live/SignalSocket';
import { Dashboard } from './Dashboard';
import { Boundary } from './ErrorBoundary';
import { LoginScreen } from './LoginScreen';
import { AnalyticsPage } from './pages/AnalyticsPage';
import { MarketsPage } from './pages/MarketsPage';
import { PAGES, type PageId } from './pages/pageList';
import { PaperPage } from './pages/PaperPage';
import { SettingsAlertsPage } from './pages/SettingsAlertsPage';
import { SignalsPage } from './pages/SignalsPage';
import { Sidebar } from './Sidebar';
import { TopBar } from './TopBar';
import { useSharedData } from './useSharedData';

export function App() {
  const [signedIn, setSignedIn] = useState(() => authApi.isLoggedIn());
  const [live, setLive] = useState(false);
  const [activePage, setActivePage] = useState<PageId>('dashboard');
  const [chartSymbol, setChartSymbol] = useState('BTCUSD');
  const socket = useRef<SignalSocket | null>(null);
  const shared = useSharedData();
  const { reload, addPushed } = shared;

  // Sign-in start. Without a readable user number there is no channel and no
  // initial load; the workspace waits for a refresh.
  useEffect(() => {
    if (!signedIn) return;
    const userNumber = storedUserNumber();
    if (!userNumber) return;
    const channel = new SignalSocket(userNumber);
    socket.current = channel;
    const stopSignals = channel.onSignal(addPushed);
    const stopStatus = channel.onStatus(setLive);
    channel.connect();
    void reload();
    return () => {
      stopSignals();
      stopStatus();
      channel.disconnect();
    };
  }, [signedIn, addPushed, reload]);

  // Only the identity and the channel go; pages, symbol and data stay for the next sign-in.
  const signOut = () => {
    socket.current?.disconnect();
    authApi.logout();
    setSignedIn(false);
  };

  if (!signedIn) return <LoginScreen onLogin={() => setSignedIn(true)} />;

  const page = PAGES.find((p) => p.id === activePage)!;
  const pageContent = () => {
    switch (activePage) {
      case 'dashboard':
        return (
          <Dashboard
            chartSymbol={chartSymbol}
            onChartSymbolChange={setChartSymbol}
            signals={shared.signals}
            onSignalExecuted={shared.markExecuted}
            onRefresh={reload}
            refreshing={shared.busy}
          />
        );
      case 'signals':
        return (
          <SignalsPage
            signals={shared.signals}
            onSignalExecuted={shared.markExecuted}
            onRefresh={reload}
            refreshing={shared.busy}
          />
        );
      case 'markets':
        return <MarketsPage />;
      case 'analytics':
        return <AnalyticsPage performance={shared.performance} rankings={shared.rankings} />;
      case 'paper':
        return <PaperPage signals={shared.signals} />;
      case 'settings':
        return <SettingsAlertsPage onRefreshData={reload} />;
    }
  };

  return (
    <div className="app">
      <Sidebar
        activePage={activePage}
        onNavigate={setActivePage}
        live={live}
        signalCount={shared.signals.length}
        onSignOut={signOut}
      />
      <main className="main-content">
        <TopBar title={page.title} live={live} signalCount={shared.signals.length} />
        <div className="main-body">
          {/* Keyed by page, so a page that failed starts afresh when shown again. */}
          <Boundary key={activePage} name={`${page.label} page`}>
            {pageContent()}
          </Boundary>
        </div>
      </main>
    </div>
  );
}
