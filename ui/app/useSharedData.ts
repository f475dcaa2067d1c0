import { useCallback, useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { analyticsApi, authApi, signalsApi, type TradingSignal } from '../api';
import { forgetAll } from '../api/lastKnown';
import type { AssetRanking, PerformanceSummary } from '../api/model/analytics';
import { useAction } from '../components/useAction';
import { answered, type RequestState } from '../components/useRequest';
import { Executions } from '../features/signals/executions';
import { SignalStore } from './signalStore';
import type { FeedSync } from '../live/SignalSocket';
import { recallShared, SharedKeeper, type KeptShared } from './keptShared';

/** How many signals a reload or a catch-up asks for. */
export const SIGNAL_PAGE = 50;

/** What one sign-in has loaded; the next starts from nothing. */
interface Session {
  store: SignalStore;
  executions: Executions;
  keeper: SharedKeeper;
  rankings: AssetRanking[];
  performance?: PerformanceSummary;
  /** How loading the three went. */
  load: RequestState<null>;
}

// Shown as loaded (and empty) until a reload is sent: without a user number none is.
const NOT_ASKED: RequestState<null> = { kind: 'loaded', data: null };

function newSession(kept?: KeptShared): Session {
  const store = new SignalStore(kept?.signals);
  return {
    store,
    executions: new Executions(),
    keeper: new SharedKeeper(store),
    rankings: kept?.rankings ?? [],
    performance: kept?.performance,
    load: kept ? { kind: 'loaded', data: null, asOf: kept.savedAt, remembered: true } : NOT_ASKED,
  };
}

// A start that is signed in shows what the last one kept in its first frame, before any answer.
const startSession = () => newSession(authApi.isLoggedIn() ? recallShared() : undefined);

/** The data several pages share: latest signals, asset rankings and the performance summary. */
export function useSharedData() {
  const [session, setSession] = useState(startSession);
  const { store, executions, keeper, rankings, performance } = session;
  const feed = useSyncExternalStore(store.subscribe, store.current);
  // Far from the lists, so drawn in a paint of its own after a push.
  const sidebarCounts = useSyncExternalStore(store.subscribe, store.trailingCounts);

  useEffect(() => {
    keeper.follow();
    return () => keeper.stop();
  }, [keeper]);

  // Only into the sign-in the request was sent for.
  const settle = useCallback(
    (forStore: SignalStore, change: (load: RequestState<null>) => RequestState<null>) =>
      setSession((now) => (now.store === forStore ? { ...now, load: change(now.load) } : now)),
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
      store.replace(latest, since);
      keeper.answered(topAssets, summary);
      const at = new Date();
      setSession((now) =>
        now.store === store
          ? {
              ...now,
              rankings: topAssets,
              performance: summary,
              load: answered(now.load, { ok: true, data: null, empty: false }, at),
            }
          : now,
      );
    },
    { failed: "Couldn't refresh" },
  );

  const reload = useCallback(async () => {
    settle(store, (load) => (load === NOT_ASKED ? { kind: 'loading' } : load));
    const outcome = await run();
    if (outcome.ok) return;
    settle(store, (load) => answered(load, outcome, new Date()));
    // A RequestError prints its status and message only, never the request.
    console.error(outcome.error);
  }, [run, settle, store]);

  // How the live channel catches up: the newest page merged by id, and the newest signal alone.
  const sync = useMemo<FeedSync>(
    () => ({
      async catchUp() {
        store.merge(await signalsApi.getLatest(SIGNAL_PAGE), SIGNAL_PAGE);
      },
      async isCurrent() {
        const [newest] = await signalsApi.getLatest(1);
        return newest === undefined || store.holds(newest.id);
      },
    }),
    [store],
  );

  /** Sign-out: everything this sign-in loaded goes, from the page and from the profile. */
  const clear = useCallback(() => {
    keeper.stop();
    forgetAll();
    setSession(newSession());
  }, [keeper]);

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
    load: { state: session.load, reload, reloading: busy },
    reload,
    sync,
    clear,
    addPushed,
    markExecuted,
    holdSignals,
    dismissGap,
  };
}

export type SharedData = ReturnType<typeof useSharedData>;
