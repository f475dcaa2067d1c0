import { WS_BASE_URL } from '../config';
import type { TradingSignal } from '../api/signal';
import { asRecord } from '../api/read';
import { formatConfidence, plainNumber } from '../format/number';

type SignalHandler = (signal: TradingSignal) => void;
type StatusHandler = (connected: boolean) => void;

const MAX_DELAY_MS = 30000;

const notificationsOffered = () => typeof Notification !== 'undefined';

let waitingForGesture = false;

/**
 * Asks while the user has not decided. WebKit asks only inside a user action: outside
 * one it answers "denied" and leaves the permission undecided, so the question then
 * waits for the user's next click or key press.
 */
function askNotificationPermission(): void {
  if (!notificationsOffered() || Notification.permission !== 'default') return;
  void Promise.resolve(Notification.requestPermission()).then((answer) => {
    if (answer !== 'denied' || Notification.permission !== 'default' || waitingForGesture) return;
    waitingForGesture = true;
    const gestures = ['pointerdown', 'keydown'];
    const askNow = () => {
      waitingForGesture = false;
      gestures.forEach((type) => document.removeEventListener(type, askNow, true));
      if (Notification.permission === 'default') void Notification.requestPermission();
    };
    gestures.forEach((type) => document.addEventListener(type, askNow, true));
  }, () => {});
}

/**
 * The live channel of one signed-in user: receives pushed signals, reconnects after
 * a drop with a growing delay (2 s, 4 s, 8 s, 16 s, then 30 s) for ten attempts in
 * a row, and stops for good at `disconnect`. The client never sends on it.
 */
export class SignalSocket {
  ws: WebSocket | null = null;
  userId: number;
  reconnectAttempts = 0;
  maxReconnectAttempts = 10;
  reconnectTimer: ReturnType<typeof setTimeout> | null = null;
  signalHandlers: SignalHandler[] = [];
  statusHandlers: StatusHandler[] = [];

  constructor(userId: number) {
    this.userId = userId;
  }

  connect(): void {
    // An earlier socket is not closed here: only the timer calls connect again, after its close.
    const ws = new WebSocket(`${WS_BASE_URL}/ws/${this.userId}`);
    this.ws = ws;
    ws.onopen = () => {
      console.log('WebSocket connected (Desktop)');
      this.reconnectAttempts = 0;
      this.emitStatus(true);
      // Asked at every open until the user decides; the answer applies to later signals.
      askNotificationPermission();
    };
    ws.onmessage = (event) => this.receive(event.data);
    ws.onerror = () => this.emitStatus(false);
    ws.onclose = () => {
      this.emitStatus(false);
      if (this.reconnectAttempts >= this.maxReconnectAttempts) return;
      this.reconnectAttempts++;
      this.reconnectTimer = setTimeout(() => {
        this.reconnectTimer = null;
        this.connect();
      }, Math.min(1000 * 2 ** this.reconnectAttempts, MAX_DELAY_MS));
    };
  }

  /** Final: no reconnection follows, whatever closes afterwards. */
  disconnect(): void {
    if (this.reconnectTimer !== null) {
      clearTimeout(this.reconnectTimer);
      this.reconnectTimer = null;
    }
    this.maxReconnectAttempts = 0;
    this.ws?.close();
    this.ws = null;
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
    return this.ws?.readyState === WebSocket.OPEN;
  }

  showDesktopNotification(signal: TradingSignal): void {
    if (!notificationsOffered() || Notification.permission !== 'granted') return;
    new Notification(`${signal.signal_type ?? ''} — ${signal.symbol ?? ''}`, {
      body: `Entry: ${plainNumber(signal.entry_price)} | SL: ${plainNumber(signal.stop_loss)} | Confidence: ${formatConfidence(signal.confidence)}%`,
      icon: '/icon.png',
    });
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
      this.showDesktopNotification(signal);
    } catch (error) {
      console.error('WebSocket parse error:', error);
    }
  }
}
