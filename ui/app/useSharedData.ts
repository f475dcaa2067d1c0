import { useCallback, useState, useSyncExternalStore } from 'react';
import { analyticsApi, signalsApi, type TradingSignal } from '../api';
import type { AssetRanking, PerformanceSummary } from '../api/model/analytics';
import { asRecord } from '../api/read';
import { useAction } from '../components/useAction';
import { answered, type Answer, type RequestState } from '../components/useRequest';
import { SignalStore } from '../features/signals/signalStore';

// Entries that are not objects cannot be shown as signals; drop them at the edge.
const signalRecords = (answer: TradingSignal[]) => answer.filter((s) => asRecord(s) !== undefined);

/** The data several pages share: latest signals, asset rankings and the performance summary. */
export function useSharedData() {
  const [store] = useState(() => new SignalStore());
  const feed = useSyncExternalStore(store.subscribe, store.current);
  // Far from the lists, so drawn in a paint of its own after a push.
  const sidebarCounts = useSyncExternalStore(store.subscribe, store.trailingCounts);
  const [rankings, setRankings] = useState<AssetRanking[]>([]);
  const [performance, setPerformance] = useState<PerformanceSummary>();
  // Shown as loaded (and empty) until a reload answers: without a user number none is sent.
  const [loadState, setLoadState] = useState<RequestState<null>>({ kind: 'loaded', data: null });
  const settle = useCallback(
    (answer: Answer<null>) => setLoadState((previous) => answered(previous, answer, new Date())),
    [],
  );

  // All or nothing: one failed request leaves every value as it was. Reloads
  // are not serialised; the last one to succeed decides the data, except that
  // signals pushed while it was on its way stay in front of its answer.
  const { busy, failure, run } = useAction(
    async () => {
      const since = store.mark();
      const [latest, topAssets, summary] = await Promise.all([
        signalsApi.getLatest(50),
        analyticsApi.getRankings(10),
        analyticsApi.getPerformance(),
      ]);
      store.replace(signalRecords(latest), since);
      setRankings(topAssets);
      setPerformance(summary);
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

  const addPushed = useCallback((signal: TradingSignal) => store.push(signal), [store]);
  const markExecuted = useCallback((id: TradingSignal['id']) => store.markExecuted(id), [store]);
  const holdSignals = useCallback((on: boolean) => store.hold(on), [store]);

  return {
    feed,
    sidebarCounts,
    rankings,
    performance,
    busy,
    /** The last reload's failure, said beside the refresh buttons. */
    refreshFailure: failure,
    /** The shared data as a request, for the views that show it without a refresh button. */
    load: { state: loadState, reload, reloading: busy },
    reload,
    addPushed,
    markExecuted,
    holdSignals,
  };
}
