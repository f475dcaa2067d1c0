import { useCallback, useMemo, useState, useSyncExternalStore } from 'react';
import { analyticsApi, signalsApi, type TradingSignal } from '../api';
import type { AssetRanking, PerformanceSummary } from '../api/model/analytics';
import { asRecord } from '../api/read';
import { useAction } from '../components/useAction';
import { answered, type Answer, type RequestState } from '../components/useRequest';
import { Executions } from '../features/signals/executions';
import { SignalStore } from '../features/signals/signalStore';
import type { FeedSync } from '../live/SignalSocket';

/** How many signals a reload or a catch-up asks for. */
export const SIGNAL_PAGE = 50;

// Entries that are not objects cannot be shown as signals; drop them at the edge.
const signalRecords = (answer: TradingSignal[]) => answer.filter((s) => asRecord(s) !== undefined);

/** What one sign-in has loaded; the next starts from nothing. */
interface Session {
  store: SignalStore;
  executions: Executions;
  rankings: AssetRanking[];
  performance?: PerformanceSummary;
}

const freshSession = (): Session => ({ store: new SignalStore(), executions: new Executions(), rankings: [] });

/** The data several pages share: latest signals, asset rankings and the performance summary. */
export function useSharedData() {
  const [session, setSession] = useState(freshSession);
  const { store, executions, rankings, performance } = session;
  const feed = useSyncExternalStore(store.subscribe, store.current);
  // Far from the lists, so drawn in a paint of its own after a push.
  const sidebarCounts = useSyncExternalStore(store.subscribe, store.trailingCounts);
  // Shown as loaded (and empty) until a reload answers: without a user number none is sent.
  const [loadState, setLoadState] = useState<RequestState<null>>({ kind: 'loaded', data: null });
  const settle = useCallback(
    (answer: Answer<null>) => setLoadState((previous) => answered(previous, answer, new Date())),
    [],
  );

  // All or nothing: one failed request leaves every value as it was. Reloads
  // are not serialised; the last one to succeed decides the data, except that
  // signals that arrived while it was on its way stay in front of its answer.
  // An answer for an earlier sign-in lands in that sign-in's store, out of sight.
  const { busy, failure, run } = useAction(
    async () => {
      const since = store.mark();
      const [latest, topAssets, summary] = await Promise.all([
        signalsApi.getLatest(SIGNAL_PAGE),
        analyticsApi.getRankings(10),
        analyticsApi.getPerformance(),
      ]);
      store.replace(signalRecords(latest), since);
      setSession((now) => (now.store === store ? { ...now, rankings: topAssets, performance: summary } : now));
      settle({ ok: true, data: null, empty: false });
    },
    { failed: "Couldn't refresh" },
  );

  const reload = useCallback(async () => {
    const outcome = await run();
    if (outcome.ok) return;
    settle(outcome);
    // A RequestError prints its status and message only, never the request.
    console.error(outcome.error);
  }, [run, settle]);

  // How the live channel catches up: the newest page merged by id, and the newest signal alone.
  const sync = useMemo<FeedSync>(
    () => ({
      async catchUp() {
        store.merge(signalRecords(await signalsApi.getLatest(SIGNAL_PAGE)), SIGNAL_PAGE);
      },
      async isCurrent() {
        const [newest] = signalRecords(await signalsApi.getLatest(1));
        return newest === undefined || store.holds(newest.id);
      },
    }),
    [store],
  );

  /** Sign-out: everything this sign-in loaded goes. */
  const clear = useCallback(() => {
    setSession(freshSession());
    setLoadState({ kind: 'loaded', data: null });
  }, []);

  const addPushed = useCallback((signal: TradingSignal) => store.push(signal), [store]);
  const markExecuted = useCallback((id: TradingSignal['id']) => store.markExecuted(id), [store]);
  const holdSignals = useCallback((on: boolean) => store.hold(on), [store]);
  const dismissGap = useCallback(() => store.dismissGap(), [store]);

  return {
    feed,
    executions,
    sidebarCounts,
    rankings,
    performance,
    busy,
    /** The last reload's failure, said beside the refresh buttons. */
    refreshFailure: failure,
    /** The shared data as a request, for the views that show it without a refresh button. */
    load: { state: loadState, reload, reloading: busy },
    reload,
    sync,
    clear,
    addPushed,
    markExecuted,
    holdSignals,
    dismissGap,
  };
}
