import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WS_BASE_URL } from '../config';
import type { TradingSignal } from '../api/signal';
import { retryDelay, SignalSocket } from './SignalSocket';

class FakeWebSocket {
  static readonly OPEN = 1;
  static created: FakeWebSocket[] = [];
  readyState = 0;
  closeCalls = 0;
  onopen: (() => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onerror: (() => void) | null = null;
  onclose: (() => void) | null = null;

  constructor(
    readonly url: string,
    readonly protocols?: unknown,
  ) {
    FakeWebSocket.created.push(this);
  }
  close() {
    this.closeCalls++;
  }
  open() {
    this.readyState = FakeWebSocket.OPEN;
    this.onopen?.();
  }
  receive(data: unknown) {
    this.onmessage?.({ data });
  }
  drop() {
    this.readyState = 3;
    this.onclose?.();
  }
  fail() {
    this.onerror?.();
    this.drop();
  }
}

class FakeNotification {
  static permission: NotificationPermission = 'default';
  static requestPermission = vi.fn(async () => FakeNotification.permission);
  static shown: { title: string; options?: NotificationOptions }[] = [];
  constructor(title: string, options?: NotificationOptions) {
    FakeNotification.shown.push({ title, options });
  }
}

const SIGNAL: TradingSignal = {
  id: 1,
  symbol: 'BTC/USDT',
  timeframe: '1h',
  signal_type: 'LONG',
  confidence: 0.82,
  entry_price: 65000.5,
  stop_loss: 64000,
  created_at: '2024-03-01T14:05:00Z',
};
const newSignal = (data: unknown = SIGNAL) => JSON.stringify({ type: 'new_signal', data });

const sockets = () => FakeWebSocket.created;
const latest = () => sockets()[sockets().length - 1];

// Each one listens to the window until it is disconnected.
const made: SignalSocket[] = [];
const track = (socket: SignalSocket) => (made.push(socket), socket);

let log: ReturnType<typeof vi.spyOn>;
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  vi.useFakeTimers();
  FakeWebSocket.created = [];
  FakeNotification.permission = 'default';
  FakeNotification.requestPermission.mockClear();
  FakeNotification.requestPermission.mockImplementation(async () => FakeNotification.permission);
  FakeNotification.shown = [];
  vi.stubGlobal('WebSocket', FakeWebSocket);
  vi.stubGlobal('Notification', FakeNotification);
  log = vi.spyOn(console, 'log').mockImplementation(() => {});
  errors = vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  made.splice(0).forEach((socket) => socket.disconnect());
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function connected(userId = 42) {
  const socket = track(new SignalSocket(userId));
  const statuses: boolean[] = [];
  socket.onStatus((status) => statuses.push(status));
  socket.connect();
  return { socket, statuses };
}

describe('connecting', () => {
  it('opens nothing until connect, then the channel of the user number with nothing else', () => {
    const socket = track(new SignalSocket(42));
    expect(sockets()).toHaveLength(0);
    expect(socket.isConnected()).toBe(false);

    socket.connect();
    expect(sockets()).toHaveLength(1);
    expect(latest().url).toBe(`${WS_BASE_URL}/ws/42`);
    expect(latest().protocols).toBeUndefined();
  });

  it('reports the open, logs it and is connected', () => {
    const { socket, statuses } = connected();
    latest().open();
    expect(statuses).toEqual([true]);
    expect(log).toHaveBeenCalledWith('WebSocket connected (Desktop)');
    expect(socket.isConnected()).toBe(true);
  });
});

describe('reconnecting', () => {
  it.each([
    [1, 0, 2000],
    [2, 0, 4000],
    [4, 0, 16000],
    [5, 0, 30000],
    [40, 0, 30000],
    [1, 1, 1500],
    [40, 0.5, 26250],
  ])('waits before attempt %d, at random %d, %d ms', (attempt, random, delay) => {
    expect(retryDelay(attempt, random)).toBe(delay);
  });

  it('never gives up: the wait grows to 30 s and stays there', () => {
    vi.spyOn(Math, 'random').mockReturnValue(0);
    const { socket, statuses } = connected();
    latest().fail();
    for (const delay of [2000, 4000, 8000, 16000, ...Array(20).fill(30000)]) {
      const before = sockets().length;
      vi.advanceTimersByTime(delay - 1);
      expect(sockets()).toHaveLength(before);
      vi.advanceTimersByTime(1);
      expect(sockets()).toHaveLength(before + 1);
      latest().fail();
    }
    expect(vi.getTimerCount()).toBe(1);
    // Never open, so never reported live.
    expect(statuses).toEqual([]);

    vi.advanceTimersByTime(30000);
    latest().open();
    expect(statuses).toEqual([true]);
    expect(socket.isConnected()).toBe(true);
  });

  it('starts again at 2 s after an open that followed three failures, and reports the drop once', () => {
    vi.spyOn(Math, 'random').mockReturnValue(0);
    const { statuses } = connected();
    for (const delay of [2000, 4000, 8000]) {
      latest().fail();
      vi.advanceTimersByTime(delay);
    }
    expect(sockets()).toHaveLength(4);
    latest().open();

    latest().fail();
    expect(statuses).toEqual([true, false]);
    vi.advanceTimersByTime(1999);
    expect(sockets()).toHaveLength(4);
    vi.advanceTimersByTime(1);
    expect(sockets()).toHaveLength(5);
  });

  it.each([
    ['coming back online', () => window.dispatchEvent(new Event('online'))],
    ['the window shown again', () => document.dispatchEvent(new Event('visibilitychange'))],
    ['retryNow', (socket: SignalSocket) => socket.retryNow()],
  ])('tries at once on %s, and only while waiting', (_, wakeUp) => {
    const { socket } = connected();
    wakeUp(socket);
    expect(sockets()).toHaveLength(1);

    latest().fail();
    vi.advanceTimersByTime(30000 * 20);
    latest().fail();
    const before = sockets().length;
    wakeUp(socket);
    expect(sockets()).toHaveLength(before + 1);
    // The pending wait is gone with it: one attempt, not two.
    vi.advanceTimersByTime(10000);
    expect(sockets()).toHaveLength(before + 1);

    latest().open();
    wakeUp(socket);
    expect(sockets()).toHaveLength(before + 1);
  });

  it('does not try while the window stays hidden', () => {
    connected();
    latest().fail();
    vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
    document.dispatchEvent(new Event('visibilitychange'));
    expect(sockets()).toHaveLength(1);
  });

  it('ignores events of a socket it no longer uses', () => {
    const { statuses } = connected();
    const first = latest();
    first.fail();
    vi.advanceTimersByTime(2000);
    first.open();
    first.drop();
    expect(statuses).toEqual([]);
    expect(sockets()).toHaveLength(2);
  });
});

describe('disconnecting', () => {
  it('cancels a pending reconnection for good', () => {
    const { socket } = connected();
    latest().fail();
    socket.disconnect();
    vi.advanceTimersByTime(60000);
    window.dispatchEvent(new Event('online'));
    socket.retryNow();
    expect(sockets()).toHaveLength(1);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('closes an open channel and reports it closed once; nothing reopens it', () => {
    const { socket, statuses } = connected();
    const ws = latest();
    ws.open();
    socket.disconnect();
    expect(ws.closeCalls).toBe(1);
    expect(socket.isConnected()).toBe(false);

    ws.drop();
    socket.connect();
    window.dispatchEvent(new Event('online'));
    expect(statuses).toEqual([true, false]);
    vi.advanceTimersByTime(60000);
    expect(sockets()).toHaveLength(1);
  });

  it('closes an attempt still under way', () => {
    const { socket } = connected();
    socket.disconnect();
    expect(latest().closeCalls).toBe(1);
  });
});

describe('messages', () => {
  it('hand a new signal to the handlers in subscription order, then notify', () => {
    FakeNotification.permission = 'granted';
    const calls: string[] = [];
    const socket = track(new SignalSocket(42));
    const seen = (name: string) => (signal: TradingSignal) =>
      calls.push(`${name} ${signal.id}, ${FakeNotification.shown.length} shown`);
    socket.onSignal(seen('first'));
    socket.onSignal(seen('second'));
    socket.connect();
    latest().open();

    latest().receive(newSignal());
    expect(calls).toEqual(['first 1, 0 shown', 'second 1, 0 shown']);
    expect(FakeNotification.shown.map((n) => n.title)).toEqual(['LONG — BTC/USDT']);
  });

  it.each([
    ['another type', JSON.stringify({ type: 'heartbeat', data: SIGNAL })],
    ['no type', JSON.stringify({ data: SIGNAL })],
  ])('ignore %s without a trace', (_, frame) => {
    FakeNotification.permission = 'granted';
    const handler = vi.fn();
    const { socket } = connected();
    socket.onSignal(handler);
    latest().receive(frame);
    expect(handler).not.toHaveBeenCalled();
    expect(FakeNotification.shown).toEqual([]);
    expect(errors).not.toHaveBeenCalled();
  });

  it.each([
    ['text that is not JSON', 'not json', SyntaxError],
    ['the JSON value null', 'null', TypeError],
    ['a new_signal without data', JSON.stringify({ type: 'new_signal' }), TypeError],
    ['a new_signal whose data is not an object', newSignal('BTC'), TypeError],
  ])('log %s as a parse error and keep the channel open', (_, frame, errorType) => {
    const handler = vi.fn();
    const { socket, statuses } = connected();
    latest().open();
    socket.onSignal(handler);
    latest().receive(frame);
    expect(errors).toHaveBeenCalledWith('WebSocket parse error:', expect.any(errorType));
    expect(handler).not.toHaveBeenCalled();
    expect(latest().closeCalls).toBe(0);
    expect(statuses).toEqual([true]);
  });

  it('stop at a failing handler: later handlers and the notification are skipped for that message', () => {
    FakeNotification.permission = 'granted';
    const later = vi.fn();
    const failure = new Error('handler broke');
    const { socket } = connected();
    socket.onSignal(() => {
      throw failure;
    });
    socket.onSignal(later);
    latest().receive(newSignal());
    expect(errors).toHaveBeenCalledWith('WebSocket parse error:', failure);
    expect(later).not.toHaveBeenCalled();
    expect(FakeNotification.shown).toEqual([]);
  });

  it('stop reaching a handler once unsubscribed; the others keep being called', () => {
    const { socket } = connected();
    const kept = vi.fn();
    const dropped = vi.fn();
    socket.onSignal(kept);
    const unsubscribe = socket.onSignal(dropped);
    socket.onSignal(dropped);
    latest().receive(newSignal());
    unsubscribe();
    latest().receive(newSignal());
    expect(kept).toHaveBeenCalledTimes(2);
    expect(dropped).toHaveBeenCalledTimes(2);
  });

  it('an unsubscribe during a call applies from the next event', () => {
    const { socket } = connected();
    const second = vi.fn();
    socket.onSignal(() => unsubscribeSecond());
    const unsubscribeSecond = socket.onSignal(second);
    latest().receive(newSignal());
    latest().receive(newSignal());
    expect(second).toHaveBeenCalledOnce();
  });
});

describe('notifications', () => {
  it('asks for permission at every open while undecided, never once decided', () => {
    const { socket } = connected();
    latest().open();
    latest().drop();
    vi.advanceTimersByTime(2000);
    latest().open();
    expect(FakeNotification.requestPermission).toHaveBeenCalledTimes(2);

    FakeNotification.permission = 'denied';
    latest().drop();
    vi.advanceTimersByTime(2000);
    latest().open();
    expect(FakeNotification.requestPermission).toHaveBeenCalledTimes(2);
    socket.disconnect();
  });

  it('where the engine asks only inside a user action, asks again at the next click or key', async () => {
    // WebKit's answer outside a user action: "denied", with the permission still undecided.
    FakeNotification.requestPermission.mockImplementation(async () => 'denied');
    const { socket } = connected();
    latest().open();
    latest().drop();
    vi.advanceTimersByTime(2000);
    latest().open();
    await vi.waitFor(() => expect(FakeNotification.requestPermission).toHaveBeenCalledTimes(2));

    document.dispatchEvent(new KeyboardEvent('keydown'));
    document.dispatchEvent(new MouseEvent('pointerdown'));
    expect(FakeNotification.requestPermission).toHaveBeenCalledTimes(3);
    socket.disconnect();
  });

  it('shows title, body and icon once permission is granted', () => {
    FakeNotification.permission = 'granted';
    connected();
    latest().receive(newSignal());
    expect(FakeNotification.shown).toEqual([
      {
        title: 'LONG — BTC/USDT',
        options: { body: 'Entry: 65000.5 | SL: 64000 | Confidence: 82%', icon: '/icon.png' },
      },
    ]);
  });

  it.each(['default', 'denied'] as const)('shows nothing with permission %s, and asks nothing', (permission) => {
    FakeNotification.permission = permission;
    const handler = vi.fn();
    const { socket } = connected();
    socket.onSignal(handler);
    latest().receive(newSignal());
    expect(handler).toHaveBeenCalledOnce();
    expect(FakeNotification.shown).toEqual([]);
    expect(FakeNotification.requestPermission).not.toHaveBeenCalled();
  });

  it('still delivers signals where the web view offers no notifications', () => {
    vi.stubGlobal('Notification', undefined);
    const handler = vi.fn();
    const { socket } = connected();
    socket.onSignal(handler);
    latest().open();
    latest().receive(newSignal());
    expect(handler).toHaveBeenCalledWith(SIGNAL);
    expect(errors).not.toHaveBeenCalled();
  });
});
