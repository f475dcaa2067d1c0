import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { TradingSignal } from '../../api';
import { MAX_HELD, SignalStore } from './signalStore';
import { makeSignal } from '../../testing/fixtures';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const ids = (store: SignalStore, limit = 100) =>
  store
    .current()
    .newest(limit)
    .map((s) => s.id);
const counts = (store: SignalStore) => [store.current().count, store.current().total];
const signals = (...list: TradingSignal['id'][]) => list.map((id) => makeSignal(id));
const bothCounts = (store: SignalStore) => [store.current().count, store.trailingCounts().count];
/** Everything scheduled has run: draws, trailing counts, and their fallback timers. */
const settled = () => vi.runAllTimersAsync();

function filled(...list: TradingSignal['id'][]) {
  const store = new SignalStore();
  store.replace(signals(...list), store.mark());
  return store;
}

describe('SignalStore', () => {
  it('puts a push with a new id first; 7 and "7" are one signal', () => {
    const store = filled(2, 1);
    store.push(makeSignal(3));
    store.push(makeSignal('3', { symbol: 'DUP/USDT' }));
    store.push(makeSignal(2));
    vi.runAllTimers();
    expect(ids(store)).toEqual([3, 2, 1]);
    expect(counts(store)).toEqual([3, 3]);
  });

  it('draws a push after a quiet frame at once, and what follows within that frame in the next', async () => {
    const store = filled();
    const feeds = new Set([store.current()]);
    store.subscribe(() => feeds.add(store.current()));
    vi.advanceTimersByTime(1000);

    for (let id = 1; id <= 100; id++) store.push(makeSignal(id));
    expect(store.current().count).toBe(0);
    await Promise.resolve();
    expect(counts(store)).toEqual([100, 100]);
    expect(feeds.size).toBe(2);

    store.push(makeSignal(101));
    store.push(makeSignal(102));
    await Promise.resolve();
    expect(ids(store, 1)).toEqual([100]);
    vi.advanceTimersToNextFrame();
    expect(ids(store, 2)).toEqual([102, 101]);
    expect(feeds.size).toBe(3);
  });

  it('after a push, brings the trailing counts up a paint later; after a reload at once', async () => {
    const store = filled(1);
    vi.advanceTimersByTime(1000);
    store.push(makeSignal(2));
    await Promise.resolve();
    expect(bothCounts(store)).toEqual([2, 1]);

    // After the frame, then the task after it.
    vi.advanceTimersToNextFrame();
    expect(bothCounts(store)).toEqual([2, 1]);
    vi.advanceTimersByTime(1);
    expect(bothCounts(store)).toEqual([2, 2]);

    store.push(makeSignal(3));
    store.replace(signals(7, 8, 9), store.mark());
    expect(bothCounts(store)).toEqual([3, 3]);
  });

  it('brings the trailing counts up where frames stop, as in a hidden window', async () => {
    vi.stubGlobal('requestAnimationFrame', () => 0);
    try {
      const store = filled(1);
      store.push(makeSignal(2));
      store.push(makeSignal(3));
      await settled();
      expect(bothCounts(store)).toEqual([3, 3]);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('keeps the newest signals up to the cap and says how many came', async () => {
    const store = filled(2, 1);
    for (let id = 3; id <= MAX_HELD + 10; id++) store.push(makeSignal(id));
    await settled();
    expect(counts(store)).toEqual([MAX_HELD, MAX_HELD + 10]);
    expect(ids(store, 2)).toEqual([MAX_HELD + 10, MAX_HELD + 9]);
    expect(
      store
        .current()
        .newest(MAX_HELD + 10)
        .at(-1)!.id,
    ).toBe(11);
    // One that went may come back as new.
    store.push(makeSignal(1));
    await settled();
    expect(ids(store, 1)).toEqual([1]);

    store.replace(signals(9), store.mark());
    expect(counts(store)).toEqual([1, 1]);
  });

  it('leads a reload answer with the pushes it could not hold yet, once each', () => {
    const store = filled(1);
    store.push(makeSignal(2)); // before the reload: its answer decides
    const since = store.mark();
    store.push(makeSignal(3));
    store.push(makeSignal(4));
    store.push(makeSignal(5));
    store.replace(signals(4, 1, 1), since);
    expect(ids(store)).toEqual([5, 3, 4, 1]);
  });

  it('marks only the executed signal, whatever the type of its id', () => {
    const store = filled(6, 7);
    const before = store.current().newest(2);
    store.markExecuted('7');
    const after = store.current().newest(2);
    expect(after.map((s) => s.is_executed)).toEqual([false, true]);
    expect(after[0]).toBe(before[0]);
  });

  it('lists a record without an id, each as its own', () => {
    const store = filled();
    store.push({ symbol: 'X' } as unknown as TradingSignal);
    store.push({ symbol: 'Y' } as unknown as TradingSignal);
    vi.runAllTimers();
    expect(store.current().count).toBe(2);
  });

  it('while held, counts pushes at once but lists them only when let go; a reload waits too', () => {
    const store = filled(1);
    store.hold(true);
    store.push(makeSignal(2));
    vi.runAllTimers();
    expect(ids(store)).toEqual([1]);
    expect(store.current().count).toBe(2);

    store.replace(signals(8, 1), store.mark());
    store.push(makeSignal(3));
    vi.runAllTimers();
    expect(ids(store)).toEqual([1]);

    store.hold(false);
    expect(ids(store)).toEqual([3, 8, 1]);
  });

  it('picks the newest that a rule accepts', () => {
    const store = filled(4, 3, 2, 1);
    store.markExecuted(3);
    expect(
      store
        .current()
        .newest(1, (s) => s.is_executed === true)
        .map((s) => s.id),
    ).toEqual([3]);
  });
});
