import { useCallback, useState } from 'react';
import { analyticsApi, signalsApi, type TradingSignal } from '../api';
import { asArray, asRecord } from '../api/read';

// Entries that are not objects cannot be shown as signals; drop them at the edge.
const signalRecords = (answer: TradingSignal[]) => answer.filter((s) => asRecord(s) !== undefined);

/** The data several pages share: latest signals, asset rankings and the performance summary. */
export function useSharedData() {
  const [signals, setSignals] = useState<TradingSignal[]>([]);
  const [rankings, setRankings] = useState<unknown[]>([]);
  const [performance, setPerformance] = useState<unknown>();
  const [busy, setBusy] = useState(false);

  // All or nothing: one failed request leaves every value as it was. Reloads
  // are not serialised; the last one to succeed decides the data.
  const reload = useCallback(async () => {
    setBusy(true);
    try {
      const [latest, topAssets, summary] = await Promise.all([
        signalsApi.getLatest(50),
        analyticsApi.getRankings(10),
        analyticsApi.getPerformance(),
      ]);
      setSignals(signalRecords(latest));
      setRankings(asArray(topAssets));
      setPerformance(summary);
    } catch (error) {
      // A RequestError prints its status and message only, never the request.
      console.error(error);
    } finally {
      setBusy(false);
    }
  }, []);

  const addPushed = useCallback((signal: TradingSignal) => {
    setSignals((list) => (list.some((s) => s.id === signal.id) ? list : [signal, ...list]));
  }, []);

  const markExecuted = useCallback((id: TradingSignal['id']) => {
    setSignals((list) => list.map((s) => (s.id === id ? { ...s, is_executed: true } : s)));
  }, []);

  return { signals, rankings, performance, busy, reload, addPushed, markExecuted };
}
