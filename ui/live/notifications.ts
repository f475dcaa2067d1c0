import type { TradingSignal } from '../api/signal';
import { formatConfidence, plainNumber } from '../format/number';
import { DEFAULT_RULES, isMuted, wanted, type NotificationRules } from './notificationRules';

const offered = () => typeof Notification !== 'undefined';
const granted = () => offered() && Notification.permission === 'granted';

let waitingForGesture = false;

/**
 * Asks while the user has not decided. WebKit asks only inside a user action: outside
 * one it answers "denied" and leaves the permission undecided, so the question then
 * waits for the user's next click or key press.
 */
export function askNotificationPermission(): void {
  if (!offered() || Notification.permission !== 'default') return;
  void Promise.resolve(Notification.requestPermission()).then(
    (answer) => {
      if (answer !== 'denied' || Notification.permission !== 'default' || waitingForGesture) return;
      waitingForGesture = true;
      const gestures = ['pointerdown', 'keydown'];
      const askNow = () => {
        waitingForGesture = false;
        gestures.forEach((type) => document.removeEventListener(type, askNow, true));
        if (Notification.permission === 'default') void Notification.requestPermission();
      };
      gestures.forEach((type) => document.addEventListener(type, askNow, true));
    },
    () => {},
  );
}

/** What a notification shows, and which earlier one it replaces. */
export interface NotificationContent {
  title: string;
  options: NotificationOptions & { renotify?: boolean };
}

/** The summary of a burst replaces the last summary: one on the desktop at most. */
export const SUMMARY_TAG = 'new-signals';

// Chromium has it; where it is missing, a replacing notification may show without a sound.
const renotifies = () => 'renotify' in Notification.prototype;

/** One tag: a newer notification replaces the older one, and, where `renotifies`, is announced again. */
function tagged(tag: string | undefined, renotify: boolean): Pick<NotificationOptions, 'tag'> & { renotify?: true } {
  // Without a tag there is nothing to replace, and `renotify` would be refused.
  if (!tag) return {};
  return renotify ? { tag, renotify: true } : { tag };
}

/** A signal's notification: a newer one for the same symbol replaces it. */
export function signalNotification(signal: TradingSignal, renotify: boolean): NotificationContent {
  const { timeframe } = signal;
  return {
    title: `${signal.signal_type ?? ''} — ${signal.symbol ?? ''}`,
    options: {
      body:
        `Entry: ${plainNumber(signal.entry_price)} | SL: ${plainNumber(signal.stop_loss)} | ` +
        `TP1: ${plainNumber(signal.take_profit_1)} | Confidence: ${formatConfidence(signal.confidence)}%` +
        (timeframe ? ` | ${timeframe}` : ''),
      icon: '/icon.png',
      ...tagged(signal.symbol, renotify),
    },
  };
}

export function summaryNotification(count: number, renotify: boolean): NotificationContent {
  return { title: `${count} new signals`, options: { icon: '/icon.png', ...tagged(SUMMARY_TAG, renotify) } };
}

/** Told when the trader clicks a notification: its signal's id, or nothing for a summary. */
export type OpenSignal = (id: TradingSignal['id'] | undefined) => void;

function show({ title, options }: NotificationContent, onClick?: () => void): void {
  const notification = new Notification(title, options);
  if (onClick)
    notification.onclick = () => {
      notification.close();
      onClick();
    };
}

/** The desktop notification of one signal, when the user allows them. */
export function showSignalNotification(signal: TradingSignal, onOpen?: OpenSignal): void {
  if (granted()) show(signalNotification(signal, renotifies()), onOpen && (() => onOpen(signal.id)));
}

function showSummary(count: number, onOpen?: OpenSignal): void {
  if (granted()) show(summaryNotification(count, renotifies()), onOpen && (() => onOpen(undefined)));
}

/** At most this many signals raise their own notification within one window... */
export const STORM_LIMIT = 3;
/** ...of this length; later ones are gathered into one summary at the window's end. */
export const STORM_WINDOW_MS = 10_000;

/**
 * What the gate remembers: the times of the latest arrivals (at most `STORM_LIMIT`) and
 * how many arrivals wait for the summary, due at `summaryAt`.
 */
export interface StormGate {
  readonly recent: readonly number[];
  readonly held: number;
  readonly summaryAt?: number;
}

export const QUIET_GATE: StormGate = { recent: [], held: 0 };

/**
 * One arrival at `now`: it raises its own notification while fewer than `STORM_LIMIT`
 * arrived in the last window and nothing is being gathered; otherwise it is held for the summary.
 */
export function admit(gate: StormGate, now: number): { gate: StormGate; raise: boolean } {
  const { held } = gate;
  const recent = [...gate.recent, now].slice(-STORM_LIMIT);
  const busy = gate.recent.length >= STORM_LIMIT && now - gate.recent[0]! < STORM_WINDOW_MS;
  if (held === 0 && !busy) return { gate: { recent, held: 0 }, raise: true };
  return { gate: { recent, held: held + 1, summaryAt: gate.summaryAt ?? now + STORM_WINDOW_MS }, raise: false };
}

/** The summary is due: hands over how many were held and starts gathering afresh. */
export function release(gate: StormGate): { gate: StormGate; held: number } {
  return { gate: { recent: gate.recent, held: 0 }, held: gate.held };
}

/**
 * Raises one notification per signal that the user's rules let through at normal rates and, in
 * a burst, one summary ("N new signals") instead of one each. A lone held signal gets its own
 * notification. Signals the rules hold back never reach the gate, so they cannot start a burst.
 */
export class SignalNotifier {
  private gate: StormGate = QUIET_GATE;
  private lastHeld?: TradingSignal;
  private timer?: ReturnType<typeof setTimeout>;

  /** `rules` is asked at each signal, so a change in Settings applies to the next one. */
  constructor(
    private readonly rules: () => NotificationRules = () => DEFAULT_RULES,
    private readonly onOpen?: OpenSignal,
  ) {}

  // The permission is read only when something is to be shown: reading it costs Chromium a
  // round trip to its browser process, which at a thousand pushes a second froze the page.
  notify(signal: TradingSignal): void {
    const now = Date.now();
    if (!wanted(this.rules(), signal, now)) return;
    const { gate, raise } = admit(this.gate, now);
    this.gate = gate;
    if (raise) {
      showSignalNotification(signal, this.onOpen);
      return;
    }
    this.lastHeld = signal;
    this.timer ??= setTimeout(() => this.flush(), Math.max(0, gate.summaryAt! - now));
  }

  /** Drops what was held without raising it: the channel has ended. */
  stop(): void {
    clearTimeout(this.timer);
    this.timer = undefined;
    this.gate = QUIET_GATE;
    this.lastHeld = undefined;
  }

  private flush(): void {
    this.timer = undefined;
    const { gate, held } = release(this.gate);
    this.gate = gate;
    const last = this.lastHeld;
    this.lastHeld = undefined;
    // Muted while they were gathered: dropped, like the signals that arrive muted.
    if (isMuted(this.rules(), Date.now())) return;
    if (held === 1 && last) showSignalNotification(last, this.onOpen);
    else if (held > 1) showSummary(held, this.onOpen);
  }
}
