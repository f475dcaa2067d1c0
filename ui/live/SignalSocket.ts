import { WS_BASE_URL } from '../config';
import type { TradingSignal } from '../api/signal';
import { asRecord } from '../api/read';
import { askNotificationPermission, SignalNotifier } from './notifications';

type SignalHandler = (signal: TradingSignal) => void;
type StatusHandler = (connected: boolean) => void;

const FIRST_DELAY_MS = 2000;
const MAX_DELAY_MS = 30000;

/** The wait before reconnection attempt `attempt` (1, 2, ...): doubling up to 30 s, less up to a quarter at random. */
export function retryDelay(attempt: number, random: number = Math.random()): number {
  const base = Math.min(FIRST_DELAY_MS * 2 ** Math.max(0, attempt - 1), MAX_DELAY_MS);
  // Jitter keeps many clients from coming back in step after the service restarts.
  return Math.round(base * (1 - random / 4));
}

type State =
  | { name: 'idle' }
  | { name: 'connecting'; ws: WebSocket; attempt: number }
  | { name: 'open'; ws: WebSocket }
  | { name: 'waiting'; timer: ReturnType<typeof setTimeout>; attempt: number }
  | { name: 'stopped' };

type Event =
  | { type: 'connect' }
  | { type: 'opened'; ws: WebSocket }
  | { type: 'closed'; ws: WebSocket }
  | { type: 'due' }
  | { type: 'retryNow' }
  | { type: 'disconnect' };

/**
 * The live channel of one signed-in user: receives pushed signals and, after a drop,
 * reconnects with a growing delay for as long as it lives. Coming back online, the window
 * shown again or `retryNow` try at once. `disconnect` ends it for good. The client never sends on it.
 */
export class SignalSocket {
  private state: State = { name: 'idle' };
  private signalHandlers: SignalHandler[] = [];
  private statusHandlers: StatusHandler[] = [];
  private readonly notifier = new SignalNotifier();

  constructor(private readonly userId: number) {}

  connect(): void {
    this.dispatch({ type: 'connect' });
  }

  /** Skips the wait of a pending reconnection; does nothing while connecting or open. */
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
    const state = this.state;
    if (state.name === 'stopped') return;
    // Events of a socket that is no longer the current one are stale.
    if ((event.type === 'opened' || event.type === 'closed') && !('ws' in state && state.ws === event.ws)) return;

    switch (event.type) {
      case 'connect':
        if (state.name !== 'idle') return;
        this.addWakeUps();
        this.open(0);
        return;
      case 'opened':
        this.state = { name: 'open', ws: event.ws };
        console.log('WebSocket connected (Desktop)');
        this.emitStatus(true);
        // Asked at every open until the user decides; the answer applies to later signals.
        askNotificationPermission();
        return;
      case 'closed': {
        const attempt = state.name === 'connecting' ? state.attempt + 1 : 1;
        const timer = setTimeout(() => this.dispatch({ type: 'due' }), retryDelay(attempt));
        this.state = { name: 'waiting', timer, attempt };
        if (state.name === 'open') this.emitStatus(false);
        return;
      }
      case 'due':
      case 'retryNow':
        if (state.name !== 'waiting') return;
        clearTimeout(state.timer);
        this.open(state.attempt);
        return;
      case 'disconnect':
        if (state.name === 'waiting') clearTimeout(state.timer);
        this.state = { name: 'stopped' };
        this.removeWakeUps();
        this.notifier.stop();
        if (state.name === 'connecting' || state.name === 'open') state.ws.close();
        if (state.name === 'open') this.emitStatus(false);
        return;
    }
  }

  /** `attempt`: failed attempts in a row before this one. */
  private open(attempt: number): void {
    const ws = new WebSocket(`${WS_BASE_URL}/ws/${this.userId}`);
    this.state = { name: 'connecting', ws, attempt };
    ws.onopen = () => this.dispatch({ type: 'opened', ws });
    ws.onmessage = (event) => this.receive(event.data);
    // An error is always followed by a close, which is what moves the state.
    ws.onclose = () => this.dispatch({ type: 'closed', ws });
  }

  private readonly wakeUp = () => {
    if (document.visibilityState !== 'hidden') this.retryNow();
  };

  private addWakeUps(): void {
    window.addEventListener('online', this.wakeUp);
    document.addEventListener('visibilitychange', this.wakeUp);
  }

  private removeWakeUps(): void {
    window.removeEventListener('online', this.wakeUp);
    document.removeEventListener('visibilitychange', this.wakeUp);
  }

  // Handlers run on a snapshot of the list: an unsubscribe during a call applies from the next event.
  private emitStatus(connected: boolean): void {
    this.statusHandlers.slice().forEach((handler) => handler(connected));
  }

  private receive(text: unknown): void {
    try {
      const message = JSON.parse(text as string);
      if (message.type !== 'new_signal') return;
      // A signal that is not an object would break every view that lists it.
      const signal = asRecord(message.data) as TradingSignal | undefined;
      if (!signal) throw new TypeError('new_signal message without a signal object');
      this.signalHandlers.slice().forEach((handler) => handler(signal));
      this.notifier.notify(signal);
    } catch (error) {
      console.error('WebSocket parse error:', error);
    }
  }
}
