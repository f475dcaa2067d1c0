import { signalKey, type TradingSignal } from '../../api/signal';

/**
 * The most signals held: the newest win. Well above a day's pushes, and it keeps a session
 * that runs for weeks, or a flood, within a fixed amount of memory.
 */
export const MAX_HELD = 5000;

/** How many signals there are. */
export interface SignalTally {
  /** Signals held, those held back from the lists included. */
  readonly count: number;
  /** Distinct signals since the last reload; above `count` only once the oldest had to go. */
  readonly total: number;
}

/** What the views see of the signals at one moment. */
export interface SignalFeed extends SignalTally {
  /** The newest signals the lists may show, newest first, at most `limit`, those `keep` accepts. */
  newest(limit: number, keep?: (signal: TradingSignal) => boolean): TradingSignal[];
}

const FALLBACK_MS = 100;
const FRAME_MS = 16;

/**
 * The signals the workspace shares, with an index by id so that a push costs the same
 * whatever is held. A push after a quiet frame is drawn at once, later ones once per
 * frame; reloads and executions at once. While a list holds still (the pointer is over
 * it), new pushes are counted but wait out of the lists, so no card moves under the pointer.
 *
 * After a push, a view far from the lists gets the new counts a paint later: without
 * compositing, a paint that changes two distant parts of the window repaints everything
 * between them, while each part alone is small to draw.
 */
export class SignalStore {
  private records = new Map<string, TradingSignal>();
  // Keys of the listed signals, oldest first, from `head`; the slots before it are gone.
  private order: string[] = [];
  private head = 0;
  private heldBack: string[] = [];
  private dropped = 0;
  private holding = false;
  private deferredReload?: { answer: TradingSignal[]; since: number };
  // Recent pushes, numbered, so a reload answer can be led by those it cannot know yet.
  private pushes: { number: number; signal: TradingSignal }[] = [];
  private pushCount = 0;
  private unkeyed = 0;
  private feed: SignalFeed = this.snapshot();
  private trailing: SignalTally = this.feed;
  private readonly listeners = new Set<() => void>();
  private drawPending = false;
  private drawnAt = -Infinity;

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  readonly current = (): SignalFeed => this.feed;

  /** The counts of `current`, a paint behind it after a push. */
  readonly trailingCounts = (): SignalTally => this.trailing;

  /** A mark to hand to `replace`: pushes from now on lead its answer. */
  mark(): number {
    return this.pushCount;
  }

  push(signal: TradingSignal): void {
    const key = this.keyOf(signal);
    if (this.records.has(key)) return;
    this.pushes.push({ number: this.pushCount++, signal });
    if (this.pushes.length > 2 * MAX_HELD) this.pushes = this.pushes.slice(-MAX_HELD);
    this.records.set(key, signal);
    (this.holding ? this.heldBack : this.order).push(key);
    this.trim();
    this.drawSoon();
  }

  /** A reload's answer, newest first, replaces everything, led by the pushes since `since`. */
  replace(answer: TradingSignal[], since: number): void {
    if (this.holding) {
      this.deferredReload = { answer, since };
      return;
    }
    const late: TradingSignal[] = [];
    for (let i = this.pushes.length - 1; i >= 0 && this.pushes[i]!.number >= since; i--)
      late.push(this.pushes[i]!.signal);
    this.records = new Map();
    this.head = 0;
    this.dropped = 0;
    // Of two records with one id the first stands; a late push the answer holds keeps the answer's place.
    const take = (list: TradingSignal[]) =>
      list.flatMap((signal) => {
        const key = this.keyOf(signal);
        if (this.records.has(key)) return [];
        this.records.set(key, signal);
        return [key];
      });
    const answered = take(answer);
    // Oldest first: the answer from its end, then the late pushes from the oldest.
    this.order = [...answered.reverse(), ...take(late).reverse()];
    this.trim();
    this.draw();
  }

  markExecuted(id: TradingSignal['id']): void {
    const key = signalKey(id);
    const signal = key === undefined ? undefined : this.records.get(key);
    if (!signal) return;
    this.records.set(key!, { ...signal, is_executed: true });
    this.draw();
  }

  /** Holds the lists still, or lets what waited in. */
  hold(on: boolean): void {
    if (on === this.holding) return;
    this.holding = on;
    if (on) return;
    for (const key of this.heldBack) if (this.records.has(key)) this.order.push(key);
    this.heldBack = [];
    const reload = this.deferredReload;
    this.deferredReload = undefined;
    if (reload) this.replace(reload.answer, reload.since);
    else this.draw();
  }

  private keyOf(signal: TradingSignal): string {
    // A record without an id is listed all the same, as one of its own.
    return signalKey(signal.id) ?? `#${this.unkeyed++}`;
  }

  /** Drops the oldest signals beyond the cap, listed ones first. */
  private trim(): void {
    while (this.records.size > MAX_HELD && this.head < this.order.length) {
      this.records.delete(this.order[this.head++]!);
      this.dropped++;
    }
    if (this.records.size > MAX_HELD) {
      const gone = this.heldBack.splice(0, this.records.size - MAX_HELD);
      gone.forEach((key) => this.records.delete(key));
      this.dropped += gone.length;
    }
    if (this.head > 1024 && this.head * 2 > this.order.length) {
      this.order = this.order.slice(this.head);
      this.head = 0;
    }
  }

  private snapshot(): SignalFeed {
    // The order array only grows until it is replaced, so these bounds keep this view as it is.
    const { order, head, records } = this;
    const end = order.length;
    const count = records.size;
    return {
      count,
      total: count + this.dropped,
      newest(limit, keep = () => true) {
        const found: TradingSignal[] = [];
        for (let i = end - 1; i >= head && found.length < limit; i--) {
          const signal = records.get(order[i]!);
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

/** Runs `run` in the next frame; a timer stands in where frames stop, as in a hidden window. */
function inNextFrame(run: () => void): void {
  requestAnimationFrame(run);
  setTimeout(run, FALLBACK_MS);
}
