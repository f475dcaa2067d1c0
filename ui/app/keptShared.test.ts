import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { recall, remember } from '../api/lastKnown';
import { SignalStore } from './signalStore';
import { makeSignal } from '../testing/fixtures';
import { KEPT_SIGNALS, recallShared, SharedKeeper, WRITE_GAP_MS } from './keptShared';

const SAVED = new Date(2024, 2, 1, 5, 47);
const idsKept = () => (recall('shared')?.data as { signals: { id: number }[] } | undefined)?.signals.map((s) => s.id);

beforeEach(() => {
  vi.useFakeTimers({ now: SAVED });
  localStorage.clear();
  localStorage.setItem('access_token', 'token-1');
  localStorage.setItem('user_id', '42');
});

afterEach(() => vi.useRealTimers());

function followed(...ids: number[]) {
  const store = new SignalStore(ids.map((id) => makeSignal(id)));
  const keeper = new SharedKeeper(store);
  keeper.follow();
  return { store, keeper };
}

describe('SharedKeeper', () => {
  it('writes nothing before an answer: what the last run kept is not saved again as new', () => {
    const { store } = followed(1);
    store.replace([makeSignal(2)], store.mark());
    vi.runAllTimers();
    expect(recall('shared')).toBeUndefined();
  });

  it('writes an answer at once, then changes at most once a gap, and what waits when the page is left', () => {
    const { store, keeper } = followed();
    store.replace([makeSignal(1)], store.mark());
    keeper.answered([{ symbol: 'SOL/USDT' }], { total_trades: 4 });
    vi.advanceTimersByTime(0);
    expect(recallShared()).toEqual({
      signals: [makeSignal(1)],
      rankings: [{ symbol: 'SOL/USDT' }],
      performance: { total_trades: 4 },
      savedAt: SAVED,
    });

    store.merge([makeSignal(2)], 50);
    store.merge([makeSignal(3)], 50);
    vi.advanceTimersByTime(WRITE_GAP_MS - 1);
    expect(idsKept()).toEqual([1]);
    vi.advanceTimersByTime(1);
    expect(idsKept()).toEqual([3, 2, 1]);

    store.merge([makeSignal(4)], 50);
    window.dispatchEvent(new Event('pagehide'));
    expect(idsKept()).toEqual([4, 3, 2, 1]);
  });

  it('keeps only the newest signals', () => {
    const ids = Array.from({ length: KEPT_SIGNALS + 50 }, (_, i) => KEPT_SIGNALS + 50 - i);
    const { keeper } = followed(...ids);
    keeper.answered([], undefined);
    vi.runAllTimers();
    expect(idsKept()).toEqual(ids.slice(0, KEPT_SIGNALS));
  });

  it('once stopped (the sign-in is over) writes nothing more, not even what waited', () => {
    const { store, keeper } = followed(1);
    keeper.answered([], undefined);
    keeper.stop();
    store.merge([makeSignal(2)], 50);
    keeper.answered([], undefined);
    window.dispatchEvent(new Event('pagehide'));
    vi.runAllTimers();
    expect(recall('shared')).toBeUndefined();
  });
});

describe('recallShared', () => {
  it('reads what was kept as an answer is read: records that are no signal go, mistyped figures are no figure', () => {
    remember(
      'shared',
      { signals: [null, 'x', makeSignal(1)], rankings: [{ symbol: 'BTC/USDT', score: '9' }], performance: [] },
      SAVED,
    );
    const kept = recallShared();
    expect(kept?.signals).toEqual([makeSignal(1)]);
    expect(kept?.rankings).toEqual([{ symbol: 'BTC/USDT' }]);
    expect(kept?.performance).toBeUndefined();
  });

  it('reads an entry of another shape as no data, not as a failure', () => {
    remember('shared', 'not an object', SAVED);
    expect(recallShared()).toEqual({ signals: [], rankings: [], performance: undefined, savedAt: SAVED });
  });
});
