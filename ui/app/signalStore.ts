import { signalKey, type TradingSignal } from '../api/signal';
import type { SignalFeed, SignalTally } from '../components/signalFeed';
import { parseServiceTime } from '../format/date';

/**
 * The most signals held: the newest win. Well above a day's pushes, and it keeps a session
 * that runs for weeks, or a flood, within a fixed amount of memory.
 */
export const MAX_HELD = 5000;

/**
 * How many ids of signals that had to go are remembered, so that one arriving again is not
 * taken for new. Ids only the oldest of these could match are far older than anything held.
 */
const GONE_REMEMBERED = 4 * MAX_HELD;

/** A held signal and its place: by its own time, then by arrival. */
interface Held {
  signal: TradingSignal;
  at: number;
  seq: number;
}

const before = (a: Held, b: Held) => a.at < b.at || (a.at === b.at && a.seq < b.seq);

const FALLBACK_MS = 100;
const FRAME_MS = 16;

/**
 * The signals the workspace shares, with an index by id so that a push costs the same
 * whatever is held. Each id is held and counted once; signals are listed by their creation
 * time, so one that arrives late takes its own place. A push after a quiet frame is drawn
 * at once, later ones once per frame; reloads, catch-ups and executions at once. While a list
 * holds still (the pointer is over it), new signals are counted but wait out of the lists, so
 * no card moves under the pointer.
 *
 * After a push, a view far from the lists gets the new counts a paint later: without
 * compositing, a paint that changes two distant parts of the window repaints everything
 * between them, while each part alone is small to draw.
 *
 * A store belongs to one sign-in: the next one starts with a new store, so nothing that
 * was on its way for the last one can land in it.
 */
export class SignalStore {
  private records = new Map<string, Held>();
  // Keys of the listed signals, oldest first, from `head`; the slots before it are gone.
  private order: string[] = [];
  private head = 0;
  private heldBack: string[] = [];
  // Ids that had to go, oldest first, and how many went since the last reload.
  private gone = new Set<string>();
  private dropped = 0;
  // Executed here: an answer that was on its way before cannot undo that.
  private readonly executed = new Set<string>();
  private gap = false;
  private holding = false;
  private deferredReload?: { answer: TradingSignal[]; since: number };
  // Recent arrivals, numbered, so a reload answer can be led by those it cannot know yet.
  private arrivals: { number: number; signal: TradingSignal }[] = [];
  private arrivalCount = 0;
  private seq = 0;
  private newestAt = -Infinity;
  private unkeyed = 0;
  private feed: SignalFeed = this.snapshot();
  private trailing: SignalTally = this.feed;
  private readonly listeners = new Set<() => void>();
  private drawPending = false;
  private drawnAt = -Infinity;

  /** `seed`, newest first: signals kept from the last run, listed as a reload's answer would be. */
  constructor(seed: readonly TradingSignal[] = []) {
    if (seed.length > 0) this.replace([...seed], 0);
  }

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  readonly current = (): SignalFeed => this.feed;

  /** The counts of `current`, a paint behind it after a push. */
  readonly trailingCounts = (): SignalTally => this.trailing;

  /** A mark to hand to `replace`: arrivals from now on lead its answer. */
  mark(): number {
    return this.arrivalCount;
  }

  /** Whether the signal with this id is held, or was and had to go. */
  holds(id: TradingSignal['id']): boolean {
    const key = signalKey(id);
    return key !== undefined && (this.records.has(key) || this.gone.has(key));
  }

  push(signal: TradingSignal): void {
    if (this.add(signal, this.keyOf(signal), timeOf(signal) ?? this.newestAt)) {
      this.trim();
      this.drawSoon();
    }
  }

  /**
   * A catch-up's answer, newest first, joins what is held: new ids take their place by time,
   * held ones take the answer's record. When something was held and a full page (`pageSize`
   * signals) shares nothing with it, more signals came during the gap than the page could hold.
   */
  merge(answer: TradingSignal[], pageSize: number): void {
    const heldBefore = this.records.size > 0;
    let shared = false;
    let at = -Infinity;
    // Oldest first, so that a record without a time takes that of the one listed after it.
    for (const signal of [...answer].reverse()) {
      at = timeOf(signal) ?? at;
      // A record without an id cannot be matched: each catch-up would list it again.
      const key = signalKey(signal.id);
      if (key === undefined) continue;
      const held = this.records.get(key);
      if (held) held.signal = this.adopt(key, signal);
      if (held || this.gone.has(key)) shared = true;
      else this.add(signal, key, at);
    }
    if (heldBefore && !shared && answer.length >= pageSize) this.gap = true;
    this.trim();
    this.draw();
  }

  /** A reload's answer, newest first, replaces everything, led by the arrivals since `since`. */
  replace(answer: TradingSignal[], since: number): void {
    if (this.holding) {
      this.deferredReload = { answer, since };
      return;
    }
    const late: TradingSignal[] = [];
    for (let i = this.arrivals.length - 1; i >= 0 && this.arrivals[i]!.number >= since; i--)
      late.push(this.arrivals[i]!.signal);
    this.records = new Map();
    this.head = 0;
    this.gone = new Set();
    this.dropped = 0;
    this.gap = false;
    this.newestAt = -Infinity;
    // Of two records with one id the first stands; a late arrival the answer holds keeps the answer's place.
    const taken = new Set<string>();
    const take = (list: TradingSignal[]) =>
      list.flatMap((signal) => {
        const key = this.keyOf(signal);
        if (taken.has(key)) return [];
        taken.add(key);
        return [{ key, signal }];
      });
    const answered = take(answer);
    // Oldest first: the answer from its end, then the late arrivals from the oldest. A record
    // without a time takes that of the one before it here, so it keeps its place.
    const entries = [...answered.reverse(), ...take(late).reverse()];
    let at = -Infinity;
    for (const { key, signal } of entries) {
      at = timeOf(signal) ?? at;
      this.records.set(key, { signal: this.adopt(key, signal), at, seq: this.seq++ });
      this.newestAt = Math.max(this.newestAt, at);
    }
    this.order = entries
      .map(({ key }) => key)
      .sort((a, b) => (before(this.records.get(a)!, this.records.get(b)!) ? -1 : 1));
    this.trim();
    this.draw();
  }

  markExecuted(id: TradingSignal['id']): void {
    const key = signalKey(id);
    if (key === undefined) return;
    this.executed.add(key);
    const held = this.records.get(key);
    if (!held) return;
    held.signal = this.adopt(key, held.signal);
    this.draw();
  }

  /** The note about a gap has been read. */
  dismissGap(): void {
    if (!this.gap) return;
    this.gap = false;
    this.draw();
  }

  /** Holds the lists still, or lets what waited in. */
  hold(on: boolean): void {
    if (on === this.holding) return;
    this.holding = on;
    if (on) return;
    for (const key of this.heldBack) if (this.records.has(key)) this.place(key);
    this.heldBack = [];
    const reload = this.deferredReload;
    this.deferredReload = undefined;
    if (reload) this.replace(reload.answer, reload.since);
    else this.draw();
  }

  /** Takes a signal not held yet, unless it had to go before; listed at `at`, then by arrival. */
  private add(signal: TradingSignal, key: string, at: number): boolean {
    if (this.records.has(key) || this.gone.has(key)) return false;
    this.records.set(key, { signal: this.adopt(key, signal), at, seq: this.seq++ });
    this.newestAt = Math.max(this.newestAt, at);
    this.arrivals.push({ number: this.arrivalCount++, signal });
    if (this.arrivals.length > 2 * MAX_HELD) this.arrivals = this.arrivals.slice(-MAX_HELD);
    if (this.holding) this.heldBack.push(key);
    else this.place(key);
    return true;
  }

  /** Lists a held key by its time: at the end when it is the newest, as nearly all are. */
  private place(key: string): void {
    const held = this.records.get(key)!;
    const { order } = this;
    const last = order.length > this.head ? this.records.get(order[order.length - 1]!) : undefined;
    if (!last || !before(held, last)) {
      order.push(key);
      return;
    }
    let low = this.head;
    let high = order.length - 1;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (before(this.records.get(order[middle]!)!, held)) low = middle + 1;
      else high = middle;
    }
    // A new array: views drawn from the last snapshot keep reading the old one.
    this.order = [...order.slice(this.head, low), key, ...order.slice(low)];
    this.head = 0;
  }

  /** The record to hold for a key: executed here stays executed. */
  private adopt(key: string, signal: TradingSignal): TradingSignal {
    return this.executed.has(key) && !signal.is_executed ? { ...signal, is_executed: true } : signal;
  }

  private keyOf(signal: TradingSignal): string {
    // A record without an id is listed all the same, as one of its own.
    return signalKey(signal.id) ?? `#${this.unkeyed++}`;
  }

  /** Drops the oldest signals beyond the cap, listed ones first, and remembers their ids. */
  private trim(): void {
    while (this.records.size > MAX_HELD && this.head < this.order.length) this.drop(this.order[this.head++]!);
    if (this.records.size > MAX_HELD)
      this.heldBack.splice(0, this.records.size - MAX_HELD).forEach((key) => this.drop(key));
    if (this.head > 1024 && this.head * 2 > this.order.length) {
      this.order = this.order.slice(this.head);
      this.head = 0;
    }
  }

  private drop(key: string): void {
    this.records.delete(key);
    this.dropped++;
    this.gone.add(key);
    if (this.gone.size > GONE_REMEMBERED) this.gone.delete(this.gone.values().next().value!);
  }

  private snapshot(): SignalFeed {
    // The order array only grows until it is replaced, so these bounds keep this view as it is.
    const { order, head, records } = this;
    const end = order.length;
    const count = records.size;
    return {
      count,
      total: count + this.dropped,
      gap: this.gap,
      newest(limit, keep = () => true) {
        const found: TradingSignal[] = [];
        for (let i = end - 1; i >= head && found.length < limit; i--) {
          const signal = records.get(order[i]!)?.signal;
          if (signal && keep(signal)) found.push(signal);
        }
        return found;
      },
    };
  }

  private draw(fromPush = false): void {
    this.drawPending = false;
    this.drawnAt = performance.now();
    this.feed = this.snapshot();
    // A task queued during a frame runs once that frame is painted.
    if (fromPush) inNextFrame(() => setTimeout(this.trail));
    else this.trailing = this.feed;
    this.notify();
  }

  private readonly trail = () => {
    if (this.trailing === this.feed) return;
    this.trailing = this.feed;
    this.notify();
  };

  private notify(): void {
    this.listeners.forEach((listener) => listener());
  }

  /** Soon, and at most once per frame. */
  private drawSoon(): void {
    if (this.drawPending) return;
    this.drawPending = true;
    const run = () => {
      if (this.drawPending) this.draw(true);
    };
    if (performance.now() - this.drawnAt > FRAME_MS) queueMicrotask(run);
    else inNextFrame(run);
  }
}

/** A signal's creation time in ms; nothing when it cannot be read. */
function timeOf(signal: TradingSignal): number | undefined {
  return parseServiceTime(signal.created_at)?.getTime();
}

/** Runs `run` in the next frame; a timer stands in where frames stop, as in a hidden window. */
function inNextFrame(run: () => void): void {
  requestAnimationFrame(run);
  setTimeout(run, FALLBACK_MS);
}
