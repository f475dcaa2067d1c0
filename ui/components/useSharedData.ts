import { useCallback, useRef, useState } from 'react';
import { analyticsApi, signalsApi, type TradingSignal } from '../api';
import { asArray, asRecord } from '../api/read';

// Entries that are not objects cannot be shown as signals; drop them at the edge.
const signalRecords = (answer: TradingSignal[]) => answer.filter((s) => asRecord(s) !== undefined);

// Pushed signals remembered so a reload answer cannot hide them; as many as the list asks for.
const PUSHES_KEPT = 50;

/** The answer, led by the signals pushed since its request went out that it does not hold yet. */
function withLatePushes(answer: TradingSignal[], pushedSince: TradingSignal[]): TradingSignal[] {
  const shown = new Set(answer.map((s) => s.id));
  const late: TradingSignal[] = [];
  for (const signal of pushedSince) {
    if (shown.has(signal.id)) continue;
    shown.add(signal.id);
    late.unshift(signal);
  }
  return [...late, ...answer];
}

/** The data several pages share: latest signals, asset rankings and the performance summary. */
export function useSharedData() {
  const [signals, setSignals] = useState<TradingSignal[]>([]);
  const [rankings, setRankings] = useState<unknown[]>([]);
  const [performance, setPerformance] = useState<unknown>();
  const [busy, setBusy] = useState(false);
  const pushCount = useRef(0);
  const recentPushes = useRef<{ number: number; signal: TradingSignal }[]>([]);

  // All or nothing: one failed request leaves every value as it was. Reloads
  // are not serialised; the last one to succeed decides the data, except that
  // signals pushed while it was on its way stay in front of its answer.
  const reload = useCallback(async () => {
    setBusy(true);
    const firstUnseenPush = pushCount.current;
    try {
      const [latest, topAssets, summary] = await Promise.all([
        signalsApi.getLatest(50),
        analyticsApi.getRankings(10),
        analyticsApi.getPerformance(),
      ]);
      const latePushes = recentPushes.current.filter((p) => p.number >= firstUnseenPush).map((p) => p.signal);
      setSignals(withLatePushes(signalRecords(latest), latePushes));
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
    recentPushes.current = [...recentPushes.current, { number: pushCount.current++, signal }].slice(-PUSHES_KEPT);
    setSignals((list) => (list.some((s) => s.id === signal.id) ? list : [signal, ...list]));
  }, []);

  const markExecuted = useCallback((id: TradingSignal['id']) => {
    setSignals((list) => list.map((s) => (s.id === id ? { ...s, is_executed: true } : s)));
  }, []);

  return { signals, rankings, performance, busy, reload, addPushed, markExecuted };
}
