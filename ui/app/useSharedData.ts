import { useCallback, useState, useSyncExternalStore } from 'react';
import { analyticsApi, signalsApi, type TradingSignal } from '../api';
import type { AssetRanking, PerformanceSummary } from '../api/model/analytics';
import { asRecord } from '../api/read';
import { useAction } from '../components/useAction';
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

  // All or nothing: one failed request leaves every value as it was. Reloads
  // are not serialised; the last one to succeed decides the data, except that
  // signals pushed while it was on its way stay in front of its answer.
  const { busy, run } = useAction(async () => {
    const since = store.mark();
    const [latest, topAssets, summary] = await Promise.all([
      signalsApi.getLatest(50),
      analyticsApi.getRankings(10),
      analyticsApi.getPerformance(),
    ]);
    store.replace(signalRecords(latest), since);
    setRankings(topAssets);
    setPerformance(summary);
  }, 'ignore');

  const reload = useCallback(async () => {
    const outcome = await run();
    // A RequestError prints its status and message only, never the request.
    if (!outcome.ok) console.error(outcome.error);
  }, [run]);

  const addPushed = useCallback((signal: TradingSignal) => store.push(signal), [store]);
  const markExecuted = useCallback((id: TradingSignal['id']) => store.markExecuted(id), [store]);
  const holdSignals = useCallback((on: boolean) => store.hold(on), [store]);

  return {
    feed,
    sidebarCounts,
    rankings,
    performance,
    busy,
    reload,
    addPushed,
    markExecuted,
    holdSignals,
  };
}
