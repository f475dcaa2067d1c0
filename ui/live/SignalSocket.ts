import { channelBaseUrl } from '../api/serviceInUse';
import { readSignal, type TradingSignal } from '../api/signal';
import { askNotificationPermission, SignalNotifier, type OpenSignal } from './notifications';
import { rulesOf } from './ruleStore';

/** Live; down and trying again; or down for a while, with the list reloaded every 30 s meanwhile. */
export type ChannelStatus = 'live' | 'reconnecting' | 'polling';

type SignalHandler = (signal: TradingSignal) => void;
type StatusHandler = (status: ChannelStatus) => void;

/** How the channel brings the signals held up to date by asking the service. */
export interface FeedSync {
  /** Loads the newest signals and merges them into those held; fails when the request does. */
  catchUp(): Promise<void>;
  /** Whether the newest signal the service lists is held: false proves the channel missed it. */
  isCurrent(): Promise<boolean>;
}

const FIRST_DELAY_MS = 2000;
const MAX_DELAY_MS = 30000;
/** An attempt that has not opened by then hangs: it is abandoned and retried. */
export const OPEN_TIMEOUT_MS = 15_000;
/** The beat of the clock that notices when the machine slept... */
export const BEAT_MS = 10_000;
/** ...because a beat came this much later than due. */
export const SLEPT_MS = 30_000;
/** Down this long, the list is reloaded without the channel, and again every so often. */
export const POLL_MS = 30_000;
/** Open but silent this long, the channel checks that it has missed nothing. */
export const SILENCE_MS = 120_000;

/** The wait before reconnection attempt `attempt` (1, 2, ...): doubling up to 30 s, less up to a quarter at random. */
export function retryDelay(attempt: number, random: number = Math.random()): number {
  const base = Math.min(FIRST_DELAY_MS * 2 ** Math.max(0, attempt - 1), MAX_DELAY_MS);
  // Jitter keeps many clients from coming back in step after the service restarts.
  return Math.round(base * (1 - random / 4));
}

type Timer = ReturnType<typeof setTimeout>;

/** While the channel is down: the next reload of the list, and whether reloads have begun. */
interface Outage {
  poll: Timer;
  polling: boolean;
}

/** How current the open channel's list is known to be. */
type Currency =
  | { name: 'current' }
  | { name: 'catchingUp'; run: number; attempt: number }
  | { name: 'retrying'; attempt: number; timer: Timer }
  | { name: 'checking'; run: number };

type State =
  | { name: 'idle' }
  // `behind`: signals may have been pushed while there was no channel.
  | {
      name: 'connecting';
      ws: WebSocket;
      began: number;
      attempt: number;
      deadline: Timer;
      outage: Outage;
      behind: boolean;
    }
  | { name: 'open'; ws: WebSocket; began: number; currency: Currency; quiet: Timer }
  | { name: 'waiting'; timer: Timer; attempt: number; outage: Outage }
  | { name: 'stopped' };

type Event =
  | { type: 'connect' }
  | { type: 'opened'; ws: WebSocket }
  | { type: 'closed'; ws: WebSocket }
  | { type: 'hung'; ws: WebSocket }
  | { type: 'due' }
  | { type: 'retryNow' }
  | { type: 'wakeUp' }
  | { type: 'beat' }
  | { type: 'pollDue' }
  | { type: 'quiet' }
  | { type: 'caughtUp'; run: number; ok: boolean }
  | { type: 'catchUpDue' }
  | { type: 'checked'; run: number; current: boolean }
  | { type: 'disconnect' };

/**
 * The live channel of one signed-in user: receives pushed signals and, after a drop,
 * reconnects with a growing delay for as long as it lives. It proves itself current: every
 * open after a gap catches up (retried until it succeeds), a long outage reloads the list
 * every 30 s, an attempt that hangs is abandoned, a machine that slept or a channel found to
 * have missed a signal reconnects at once. Coming back online, the window shown again or
 * `retryNow` try at once. `disconnect` ends it for good. The client never sends on it.
 */
export class SignalSocket {
  private state: State = { name: 'idle' };
  private status: ChannelStatus = 'reconnecting';
  private clock?: { timer: Timer; due: number };
  private heardAt = 0;
  private runs = 0;
  private signalHandlers: SignalHandler[] = [];
  private statusHandlers: StatusHandler[] = [];
  private readonly notifier: SignalNotifier;

  /** `onOpen`: told when the trader clicks one of the channel's notifications. */
  constructor(
    private readonly userId: number,
    private readonly sync: FeedSync,
    onOpen?: OpenSignal,
  ) {
    this.notifier = new SignalNotifier(rulesOf(userId), onOpen);
  }

  connect(): void {
    this.dispatch({ type: 'connect' });
  }

  /** Tries at once: skips the wait of a pending reconnection, or abandons an attempt under way. */
  retryNow(): void {
    this.dispatch({ type: 'retryNow' });
  }

  /** Final: no reconnection follows, whatever closes afterwards. */
  disconnect(): void {
    this.dispatch({ type: 'disconnect' });
  }

  onSignal(handler: SignalHandler): () => void {
    this.signalHandlers.push(handler);
    return () => {
      this.signalHandlers = this.signalHandlers.filter((h) => h !== handler);
    };
  }

  /** Told each change of status; the first status is "reconnecting". */
  onStatus(handler: StatusHandler): () => void {
    this.statusHandlers.push(handler);
    return () => {
      this.statusHandlers = this.statusHandlers.filter((h) => h !== handler);
    };
  }

  isConnected(): boolean {
    return this.state.name === 'open';
  }

  /** Every change of state happens here. */
  private dispatch(event: Event): void {
    this.transition(event);
    const status = this.statusNow();
    if (status === this.status) return;
    this.status = status;
    // Handlers run on a snapshot of the list: an unsubscribe during a call applies from the next event.
    this.statusHandlers.slice().forEach((handler) => handler(status));
  }

  private transition(event: Event): void {
    const state = this.state;
    if (state.name === 'stopped') return;
    // Events of a socket that is no longer the current one are stale.
    if ('ws' in event && !('ws' in state && state.ws === event.ws)) return;

    switch (event.type) {
      case 'connect':
        if (state.name !== 'idle') return;
        this.addWakeUps();
        this.startClock();
        this.open(0, this.startOutage(), false);
        return;
      case 'opened': {
        if (state.name !== 'connecting') return;
        clearTimeout(state.deadline);
        clearTimeout(state.outage.poll);
        this.heardAt = Date.now();
        const currency = state.behind ? this.catchUp(1) : { name: 'current' as const };
        this.state = { name: 'open', ws: state.ws, began: Date.now(), currency, quiet: this.quietTimer(SILENCE_MS) };
        console.log('WebSocket connected (Desktop)');
        // Asked at every open until the user decides; the answer applies to later signals.
        askNotificationPermission();
        return;
      }
      case 'closed':
      case 'hung':
        if (state.name === 'connecting') {
          this.abandon(state);
          this.wait(state.attempt + 1, state.outage);
        } else if (state.name === 'open') {
          this.leaveOpen(state);
          this.wait(1, this.startOutage());
        }
        return;
      case 'due':
      case 'wakeUp':
        if (state.name !== 'waiting') return;
        clearTimeout(state.timer);
        this.open(state.attempt, state.outage, true);
        return;
      case 'retryNow':
        if (state.name === 'waiting') {
          clearTimeout(state.timer);
          this.open(state.attempt, state.outage, true);
        } else if (state.name === 'connecting') {
          this.abandon(state);
          this.open(state.attempt, state.outage, state.behind);
        }
        return;
      case 'beat': {
        const due = this.clock!.due;
        this.startClock();
        // Nothing runs while the machine sleeps: a beat far behind time means it did, and a
        // channel or attempt from before then is likely dead without having said so.
        if (Date.now() - due <= SLEPT_MS || state.name === 'idle') return;
        if (state.name === 'waiting') {
          clearTimeout(state.timer);
          this.open(state.attempt, state.outage, true);
        } else if (state.began < due) {
          this.reconnectAtOnce(state);
        }
        return;
      }
      case 'pollDue':
        if (state.name !== 'connecting' && state.name !== 'waiting') return;
        state.outage.polling = true;
        state.outage.poll = setTimeout(() => this.dispatch({ type: 'pollDue' }), POLL_MS);
        // A failed reload waits for the next one.
        this.sync.catchUp().catch(() => {});
        return;
      case 'quiet': {
        if (state.name !== 'open') return;
        const silent = Date.now() - this.heardAt;
        // Heard from since, or still catching up: not yet.
        if (state.currency.name !== 'current' || silent < SILENCE_MS) {
          const rest = state.currency.name === 'current' ? SILENCE_MS - silent : SILENCE_MS;
          this.state = { ...state, quiet: this.quietTimer(rest) };
          return;
        }
        const run = ++this.runs;
        this.state = { ...state, currency: { name: 'checking', run } };
        this.sync.isCurrent().then(
          (current) => this.dispatch({ type: 'checked', run, current }),
          // Unknown is not stale: the next silence checks again.
          () => this.dispatch({ type: 'checked', run, current: true }),
        );
        return;
      }
      case 'checked':
        if (state.name !== 'open' || state.currency.name !== 'checking' || state.currency.run !== event.run) return;
        if (!event.current) {
          this.reconnectAtOnce(state);
          return;
        }
        this.heardAt = Date.now();
        clearTimeout(state.quiet);
        this.state = { ...state, currency: { name: 'current' }, quiet: this.quietTimer(SILENCE_MS) };
        return;
      case 'caughtUp': {
        if (state.name !== 'open' || state.currency.name !== 'catchingUp' || state.currency.run !== event.run) return;
        const { attempt } = state.currency;
        const currency: Currency = event.ok
          ? { name: 'current' }
          : {
              name: 'retrying',
              attempt,
              timer: setTimeout(() => this.dispatch({ type: 'catchUpDue' }), retryDelay(attempt)),
            };
        this.state = { ...state, currency };
        return;
      }
      case 'catchUpDue':
        if (state.name !== 'open' || state.currency.name !== 'retrying') return;
        this.state = { ...state, currency: this.catchUp(state.currency.attempt + 1) };
        return;
      case 'disconnect':
        if (state.name === 'waiting') {
          clearTimeout(state.timer);
          clearTimeout(state.outage.poll);
        }
        if (state.name === 'connecting') {
          this.abandon(state);
          clearTimeout(state.outage.poll);
        }
        if (state.name === 'open') this.leaveOpen(state);
        clearTimeout(this.clock?.timer);
        this.removeWakeUps();
        this.notifier.stop();
        this.state = { name: 'stopped' };
        return;
    }
  }

  private statusNow(): ChannelStatus {
    const state = this.state;
    if (state.name === 'open') return 'live';
    if ((state.name === 'connecting' || state.name === 'waiting') && state.outage.polling) return 'polling';
    return 'reconnecting';
  }

  /** `attempt`: failed attempts in a row before this one. */
  private open(attempt: number, outage: Outage, behind: boolean): void {
    const ws = new WebSocket(`${channelBaseUrl()}/ws/${this.userId}`);
    const deadline = setTimeout(() => this.dispatch({ type: 'hung', ws }), OPEN_TIMEOUT_MS);
    this.state = { name: 'connecting', ws, began: Date.now(), attempt, deadline, outage, behind };
    ws.onopen = () => this.dispatch({ type: 'opened', ws });
    ws.onmessage = (event) => this.receive(event.data);
    // An error is always followed by a close, which is what moves the state.
    ws.onclose = () => this.dispatch({ type: 'closed', ws });
  }

  private wait(attempt: number, outage: Outage): void {
    const timer = setTimeout(() => this.dispatch({ type: 'due' }), retryDelay(attempt));
    this.state = { name: 'waiting', timer, attempt, outage };
  }

  /** The channel or attempt is taken for dead: a new attempt at once, which catches up when it opens. */
  private reconnectAtOnce(state: Extract<State, { name: 'connecting' | 'open' }>): void {
    if (state.name === 'open') {
      this.leaveOpen(state);
      this.open(0, this.startOutage(), true);
    } else {
      this.abandon(state);
      this.open(state.attempt, state.outage, true);
    }
  }

  private startOutage(): Outage {
    return { poll: setTimeout(() => this.dispatch({ type: 'pollDue' }), POLL_MS), polling: false };
  }

  private catchUp(attempt: number): Currency {
    const run = ++this.runs;
    this.sync.catchUp().then(
      () => this.dispatch({ type: 'caughtUp', run, ok: true }),
      () => this.dispatch({ type: 'caughtUp', run, ok: false }),
    );
    return { name: 'catchingUp', run, attempt };
  }

  private quietTimer(ms: number): Timer {
    return setTimeout(() => this.dispatch({ type: 'quiet' }), ms);
  }

  private startClock(): void {
    this.clock = { timer: setTimeout(() => this.dispatch({ type: 'beat' }), BEAT_MS), due: Date.now() + BEAT_MS };
  }

  private abandon(state: Extract<State, { name: 'connecting' }>): void {
    clearTimeout(state.deadline);
    this.close(state.ws);
  }

  private leaveOpen(state: Extract<State, { name: 'open' }>): void {
    clearTimeout(state.quiet);
    if (state.currency.name === 'retrying') clearTimeout(state.currency.timer);
    this.close(state.ws);
  }

  /** Nothing it does later reaches the channel: a closing socket may still deliver a message. */
  private close(ws: WebSocket): void {
    ws.onopen = ws.onmessage = ws.onclose = null;
    ws.close();
  }

  private readonly wakeUp = () => {
    if (document.visibilityState !== 'hidden') this.dispatch({ type: 'wakeUp' });
  };

  private addWakeUps(): void {
    window.addEventListener('online', this.wakeUp);
    document.addEventListener('visibilitychange', this.wakeUp);
  }

  private removeWakeUps(): void {
    window.removeEventListener('online', this.wakeUp);
    document.removeEventListener('visibilitychange', this.wakeUp);
  }

  private receive(text: unknown): void {
    // Any frame shows the channel is alive.
    this.heardAt = Date.now();
    try {
      const message = JSON.parse(text as string);
      if (message.type !== 'new_signal') return;
      // A signal that is not an object would break every view that lists it.
      const signal = readSignal(message.data);
      if (!signal) throw new TypeError('new_signal message without a signal object');
      this.signalHandlers.slice().forEach((handler) => handler(signal));
      this.notifier.notify(signal);
    } catch (error) {
      console.error('WebSocket parse error:', error);
    }
  }
}
