import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { TradingSignal } from '../api/signal';
import { makeSignal, signalFrom } from '../testing/fixtures';
import { DEFAULT_RULES, type NotificationRules } from './notificationRules';
import {
  admit,
  QUIET_GATE,
  release,
  showSignalNotification,
  signalNotification,
  SignalNotifier,
  STORM_WINDOW_MS,
  SUMMARY_TAG,
  summaryNotification,
  type StormGate,
} from './notifications';

class FakeNotification {
  static permission: NotificationPermission = 'granted';
  static shown: { title: string; body?: string }[] = [];
  static raised: FakeNotification[] = [];
  onclick: (() => void) | null = null;
  closed = false;
  constructor(title: string, options?: NotificationOptions) {
    FakeNotification.shown.push({ title, body: options?.body });
    FakeNotification.raised.push(this);
  }
  close() {
    this.closed = true;
  }
}

const signal = (id: number, fields: Partial<TradingSignal> = {}) =>
  makeSignal(id, { symbol: `S${id}/USDT`, ...fields });

beforeEach(() => {
  vi.useFakeTimers();
  FakeNotification.permission = 'granted';
  FakeNotification.shown = [];
  FakeNotification.raised = [];
  vi.stubGlobal('Notification', FakeNotification);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

/**
 * Plays arrivals (ms) through the gate, releasing the summary when it falls due,
 * and writes what was raised: a number for a signal's own notification, "+N" for a summary of N.
 */
function play(arrivals: number[]): (number | string)[] {
  let gate: StormGate = QUIET_GATE;
  const raised: (number | string)[] = [];
  const releaseDue = (until: number) => {
    if (gate.summaryAt === undefined || gate.summaryAt > until) return;
    const out = release(gate);
    gate = out.gate;
    raised.push(`+${out.held}`);
  };
  for (const time of arrivals) {
    releaseDue(time);
    const out = admit(gate, time);
    gate = out.gate;
    if (out.raise) raised.push(time);
  }
  releaseDue(Infinity);
  return raised;
}

describe('the storm gate', () => {
  const W = STORM_WINDOW_MS;
  it.each([
    ['one signal', [0], [0]],
    ['three close together', [0, 10, 20], [0, 10, 20]],
    ['one every 4 s, for a long while', [0, 4000, 8000, 12000, 16000, 20000], [0, 4000, 8000, 12000, 16000, 20000]],
    ['a burst of eight', [0, 1, 2, 3, 4, 5, 6, 7], [0, 1, 2, '+5']],
    ['a fourth just inside the window', [0, 1, 2, W - 1], [0, 1, 2, '+1']],
    ['a fourth once the window has passed', [0, 1, 2, W], [0, 1, 2, W]],
    // Gathering goes on while the flood lasts: one summary per window.
    ['a steady flood', Array.from({ length: 50 }, (_, i) => i * 500), [0, 500, 1000, '+20', '+20', '+7']],
    ['quiet again after a burst', [0, 1, 2, 3, 3 * W, 3 * W + 1], [0, 1, 2, '+1', 3 * W, 3 * W + 1]],
  ])('%s', (_, arrivals, raised) => {
    expect(play(arrivals)).toEqual(raised);
  });
});

describe('SignalNotifier', () => {
  it('raises each signal at normal rates and one summary for a burst', () => {
    const notifier = new SignalNotifier();
    for (let id = 1; id <= 1000; id++) notifier.notify(signal(id));
    expect(FakeNotification.shown.map((n) => n.title)).toEqual(['LONG — S1/USDT', 'LONG — S2/USDT', 'LONG — S3/USDT']);

    vi.advanceTimersByTime(STORM_WINDOW_MS);
    expect(FakeNotification.shown.map((n) => n.title).slice(3)).toEqual(['997 new signals']);

    vi.advanceTimersByTime(STORM_WINDOW_MS);
    notifier.notify(signal(1001));
    expect(FakeNotification.shown.at(-1)!.title).toBe('LONG — S1001/USDT');
  });

  it('raises a lone held signal as itself, and nothing once stopped', () => {
    const notifier = new SignalNotifier();
    [1, 2, 3, 4].forEach((id) => notifier.notify(signal(id)));
    vi.advanceTimersByTime(STORM_WINDOW_MS);
    expect(FakeNotification.shown.at(-1)!.title).toBe('LONG — S4/USDT');

    [5, 6, 7, 8].forEach((id) => notifier.notify(signal(id)));
    notifier.stop();
    vi.advanceTimersByTime(STORM_WINDOW_MS);
    // The window had passed: 5 to 7 raise their own; 8 was held and is dropped.
    expect(FakeNotification.shown.map((n) => n.title).slice(4)).toEqual([
      'LONG — S5/USDT',
      'LONG — S6/USDT',
      'LONG — S7/USDT',
    ]);
  });

  it('on a click closes the notification and opens its signal; a summary opens the list', () => {
    const onOpen = vi.fn();
    const notifier = new SignalNotifier(undefined, onOpen);
    [7, 8, 9, 10, 11].forEach((id) => notifier.notify(signal(id)));
    vi.advanceTimersByTime(STORM_WINDOW_MS);
    const [first, , , summary] = FakeNotification.raised;

    first!.onclick!();
    summary!.onclick!();
    expect(onOpen.mock.calls).toEqual([[7], [undefined]]);
    expect([first!.closed, summary!.closed]).toEqual([true, true]);
  });

  it('lets only what the rules let through reach the gate, so held-back signals start no burst', () => {
    let rules: NotificationRules = { ...DEFAULT_RULES, scope: 'chosen', chosen: ['ETH/USDT'] };
    const notifier = new SignalNotifier(() => rules);
    for (let id = 1; id <= 10; id++) notifier.notify(signal(id));
    notifier.notify(signal(11, { symbol: 'ETH/USDT' }));
    vi.advanceTimersByTime(STORM_WINDOW_MS);
    expect(FakeNotification.shown.map((n) => n.title)).toEqual(['LONG — ETH/USDT']);

    // Asked anew for each signal: a change applies to the next one.
    rules = DEFAULT_RULES;
    notifier.notify(signal(12));
    expect(FakeNotification.shown.at(-1)!.title).toBe('LONG — S12/USDT');
  });

  it('drops what it gathered when a mute began meanwhile', () => {
    let rules = DEFAULT_RULES;
    const notifier = new SignalNotifier(() => rules);
    [1, 2, 3, 4, 5].forEach((id) => notifier.notify(signal(id)));
    rules = { ...DEFAULT_RULES, mutedUntil: Date.now() + 3_600_000 };
    vi.advanceTimersByTime(STORM_WINDOW_MS);
    notifier.notify(signal(6));
    expect(FakeNotification.shown).toHaveLength(3);
  });

  it('shows nothing, summary included, while notifications are not allowed', () => {
    FakeNotification.permission = 'default';
    const notifier = new SignalNotifier();
    [1, 2, 3, 4, 5].forEach((id) => notifier.notify(signal(id)));
    vi.advanceTimersByTime(STORM_WINDOW_MS);
    expect(FakeNotification.shown).toEqual([]);
  });
});

describe('a signal notification', () => {
  it.each<[Record<string, unknown>, string]>([
    [
      { entry_price: null, stop_loss: undefined, take_profit_1: undefined, confidence: 0.125 },
      'Entry: — | SL: — | TP1: — | Confidence: 13% | 1h',
    ],
    [
      { entry_price: 0.0000001, stop_loss: 1e21, take_profit_1: 2e-7, confidence: 1, timeframe: '4h' },
      'Entry: 1e-7 | SL: 1e+21 | TP1: 2e-7 | Confidence: 100% | 4h',
    ],
    [
      { entry_price: 1.1, stop_loss: 0.9999, take_profit_1: 1.25, confidence: 0, timeframe: '' },
      'Entry: 1.1 | SL: 0.9999 | TP1: 1.25 | Confidence: 0%',
    ],
    [{ take_profit_1: '66000', timeframe: 15 }, 'Entry: 65000.5 | SL: 64000 | TP1: — | Confidence: 82%'],
  ])('writes prices in their plain form and names the timeframe: %j', (fields, body) => {
    showSignalNotification(signalFrom({ ...signal(1, { signal_type: 'SHORT', symbol: 'BTC/USDT' }), ...fields }));
    expect(FakeNotification.shown).toEqual([{ title: 'SHORT — BTC/USDT', body }]);
  });
});

describe('what a notification replaces', () => {
  it.each<[string, Record<string, unknown>, boolean, NotificationOptions & { renotify?: boolean }]>([
    ['a symbol tags it, renotified where supported', { symbol: 'BTC/USDT' }, true, { tag: 'BTC/USDT', renotify: true }],
    ['a symbol tags it, plainly where renotify is missing', { symbol: 'BTC/USDT' }, false, { tag: 'BTC/USDT' }],
    ['no symbol: nothing to replace, and no renotify', { symbol: undefined }, true, {}],
    ['an empty symbol: likewise', { symbol: '' }, true, {}],
    ['a symbol that is not text: likewise', { symbol: 7 }, true, {}],
  ])('%s', (_, fields, renotify, replacing) => {
    const { options } = signalNotification(signalFrom({ ...signal(1), ...fields }), renotify);
    expect({ tag: options.tag, renotify: options.renotify }).toEqual({
      tag: undefined,
      renotify: undefined,
      ...replacing,
    });
  });

  it.each([
    [true, { tag: SUMMARY_TAG, renotify: true }],
    [false, { tag: SUMMARY_TAG }],
  ])('the summary always replaces the last summary (renotify %s)', (renotify, replacing) => {
    expect(summaryNotification(12, renotify)).toEqual({
      title: '12 new signals',
      options: { icon: '/icon.png', ...replacing },
    });
  });

  it('raises a burst of one symbol under one tag, and every summary under the same tag', () => {
    const tags: (string | undefined)[] = [];
    vi.stubGlobal(
      'Notification',
      class extends FakeNotification {
        constructor(title: string, options?: NotificationOptions) {
          super(title, options);
          tags.push(options?.tag);
        }
      },
    );
    const notifier = new SignalNotifier();
    [1, 2].forEach((id) => notifier.notify(signal(id, { symbol: 'ETH/USDT' })));
    for (let id = 3; id <= 10; id++) notifier.notify(signal(id));
    vi.advanceTimersByTime(STORM_WINDOW_MS);
    for (let id = 11; id <= 20; id++) notifier.notify(signal(id));
    vi.advanceTimersByTime(STORM_WINDOW_MS);
    expect(tags).toEqual([
      'ETH/USDT',
      'ETH/USDT',
      'S3/USDT',
      SUMMARY_TAG,
      'S11/USDT',
      'S12/USDT',
      'S13/USDT',
      SUMMARY_TAG,
    ]);
  });
});
