import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { TradingSignal } from '../api';
import { MAX_HELD, SignalStore } from './signalStore';
import { makeSignal, signalFrom } from '../testing/fixtures';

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
    // One that went and arrives again is neither listed nor counted again.
    store.push(makeSignal(1));
    store.merge(signals(MAX_HELD + 10, 11, 1), 3);
    await settled();
    expect(ids(store, 1)).toEqual([MAX_HELD + 10]);
    expect(counts(store)).toEqual([MAX_HELD, MAX_HELD + 10]);

    store.replace(signals(9), store.mark());
    expect(counts(store)).toEqual([1, 1]);
  });

  it('starts from the signals kept by the last run as from a reload answer; the first answer replaces them', () => {
    const store = new SignalStore(signals(2, 1, 2));
    expect(ids(store)).toEqual([2, 1]);
    expect(counts(store)).toEqual([2, 2]);
    const since = store.mark();
    store.push(makeSignal(3));
    store.replace(signals(4), since);
    expect(ids(store)).toEqual([3, 4]);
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
    store.push(signalFrom({ symbol: 'X' }));
    store.push(signalFrom({ symbol: 'Y' }));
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

/** A signal created at minute `minute` past 14:00 UTC; later minutes are newer. */
const at = (id: TradingSignal['id'], minute: number) =>
  makeSignal(id, { created_at: `2024-03-01T14:${String(minute).padStart(2, '0')}:00Z` });

describe('SignalStore by time', () => {
  it.each([
    ['a push newer than all goes first', [at(3, 30)], [3, 2, 1]],
    ['a push older than some takes its place', [at(3, 15)], [2, 3, 1]],
    ['a push older than all goes last', [at(3, 5)], [2, 1, 3]],
    ['a push at the same time as the newest goes above it', [at(3, 20)], [3, 2, 1]],
    ['a push without a readable time goes first', [makeSignal(3, { created_at: 'soon' })], [3, 2, 1]],
    ['late pushes, each by its time', [at(3, 25), at(4, 12), at(5, 11), at(6, 40)], [6, 3, 2, 4, 5, 1]],
  ])('%s', async (_, pushed, expected) => {
    const store = new SignalStore();
    store.replace([at(2, 20), at(1, 10)], store.mark());
    pushed.forEach((signal) => store.push(signal));
    await settled();
    expect(ids(store)).toEqual(expected);
  });

  it('lists a reload answer by time, a record without one just above the one listed after it', () => {
    const store = new SignalStore();
    store.replace([at(1, 10), at(2, 30), makeSignal(3, { created_at: undefined }), at(4, 20)], store.mark());
    expect(ids(store)).toEqual([2, 3, 4, 1]);
  });

  it('past the cap, drops the oldest by time, and a late signal older than all held is counted once and not listed', async () => {
    const store = new SignalStore();
    const base = Date.UTC(2024, 2, 1);
    const timed = (id: number) => makeSignal(id, { created_at: new Date(base + id * 1000).toISOString() });
    for (let id = 1; id <= MAX_HELD; id++) store.push(timed(id + 100));
    store.push(timed(50));
    store.push(timed(50));
    await settled();
    expect(counts(store)).toEqual([MAX_HELD, MAX_HELD + 1]);
    expect(store.current().newest(MAX_HELD).at(-1)!.id).toBe(101);
    store.push(timed(99_999));
    await settled();
    expect(counts(store)).toEqual([MAX_HELD, MAX_HELD + 2]);
    expect(store.current().newest(MAX_HELD).at(-1)!.id).toBe(102);
    expect([store.holds(101), store.holds(50), store.holds('99999'), store.holds(7)]).toEqual([
      true,
      true,
      true,
      false,
    ]);
    // A catch-up of ids that had to go shares them: no gap.
    store.merge([timed(101), timed(50)], 2);
    expect([counts(store), store.current().gap]).toEqual([[MAX_HELD, MAX_HELD + 2], false]);
  });
});

describe('SignalStore merge', () => {
  it.each([
    ['new ids join by time, held ones stay once', [5, 4, 3, 2], 4, [5, 4, 3, 2, 1], [5, 5], false],
    ['an answer of held ids adds nothing', [3, 2], 2, [3, 2, 1], [3, 3], false],
    ['a full page sharing nothing may have missed some', [9, 8], 2, [9, 8, 3, 2, 1], [5, 5], true],
    ['a short page sharing nothing holds everything there is', [9, 8], 3, [9, 8, 3, 2, 1], [5, 5], false],
    ['an empty answer', [], 2, [3, 2, 1], [3, 3], false],
  ])('%s', (_, answer, pageSize, listed, counted, gap) => {
    const store = new SignalStore();
    store.replace([at(3, 30), at(2, 20), at(1, 10)], store.mark());
    store.merge(
      answer.map((id) => at(id, id * 10)),
      pageSize,
    );
    expect(ids(store)).toEqual(listed);
    expect(counts(store)).toEqual(counted);
    expect(store.current().gap).toBe(gap);
  });

  it('says nothing of a gap when nothing was held; the note goes when dismissed or at the next reload', () => {
    const store = new SignalStore();
    store.merge(signals(2, 1), 2);
    expect(store.current().gap).toBe(false);

    store.merge(signals(4, 3), 2);
    expect(store.current().gap).toBe(true);
    store.dismissGap();
    expect(store.current().gap).toBe(false);

    store.merge(signals(6, 5), 2);
    store.replace(signals(6), store.mark());
    expect(store.current().gap).toBe(false);
  });

  it("takes the answer's record for a held id, and skips records without an id", () => {
    const store = filled(2, 1);
    store.merge([makeSignal(2, { symbol: 'NEW/USDT' }), signalFrom({ symbol: 'X' })], 50);
    expect(
      store
        .current()
        .newest(5)
        .map((s) => [s.id, s.symbol]),
    ).toEqual([
      [2, 'NEW/USDT'],
      [1, 'BTC/USDT'],
    ]);
  });

  it('while held, counts new ids at once and lists them when let go', () => {
    const store = filled(1);
    store.hold(true);
    store.merge(signals(3, 2, 1), 50);
    expect([ids(store), store.current().count]).toEqual([[1], 3]);
    store.hold(false);
    expect(ids(store)).toEqual([3, 2, 1]);
  });

  it('a merged signal survives a reload that was on its way', () => {
    const store = filled(1);
    const since = store.mark();
    store.merge(signals(2, 1), 50);
    store.replace(signals(1), since);
    expect(ids(store)).toEqual([2, 1]);
  });
});

describe('SignalStore executions', () => {
  it.each([
    ['a reload', (store: SignalStore) => store.replace(signals(2, 1), store.mark())],
    ['a catch-up', (store: SignalStore) => store.merge(signals(2, 1), 50)],
    ['a push after the signal went', (store: SignalStore) => (store.replace([], 0), store.push(makeSignal(1)))],
  ])('an answer that predates the execution does not undo it: %s', async (_, land) => {
    const store = filled(1);
    store.markExecuted(1);
    land(store);
    await settled();
    expect(
      store
        .current()
        .newest(5)
        .find((s) => s.id === 1)!.is_executed,
    ).toBe(true);
  });
});
