import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WS_BASE_URL } from '../config';
import type { TradingSignal } from '../api/signal';
import { SignalSocket } from './SignalSocket';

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
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function connected(userId = 42) {
  const socket = new SignalSocket(userId);
  const statuses: boolean[] = [];
  socket.onStatus((status) => statuses.push(status));
  socket.connect();
  return { socket, statuses };
}

describe('connecting', () => {
  it('opens nothing until connect, then the channel of the user number with nothing else', () => {
    const socket = new SignalSocket(42);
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
  it('retries after 2, 4, 8, 16 s and six times 30 s, then gives up', () => {
    const { socket, statuses } = connected();
    latest().fail();
    for (const delay of [2000, 4000, 8000, 16000, 30000, 30000, 30000, 30000, 30000, 30000]) {
      const before = sockets().length;
      vi.advanceTimersByTime(delay - 1);
      expect(sockets()).toHaveLength(before);
      vi.advanceTimersByTime(1);
      expect(sockets()).toHaveLength(before + 1);
      latest().fail();
    }
    expect(socket.reconnectAttempts).toBe(10);
    expect(vi.getTimerCount()).toBe(0);
    vi.advanceTimersByTime(3_600_000);
    expect(sockets()).toHaveLength(11);
    // error and close each report false
    expect(statuses).toEqual(Array(22).fill(false));
  });

  it('starts again at 2 s after an open that followed three failures', () => {
    const { socket } = connected();
    for (const delay of [2000, 4000, 8000]) {
      latest().fail();
      vi.advanceTimersByTime(delay);
    }
    expect(sockets()).toHaveLength(4);
    latest().open();
    expect(socket.reconnectAttempts).toBe(0);

    latest().drop();
    vi.advanceTimersByTime(1999);
    expect(sockets()).toHaveLength(4);
    vi.advanceTimersByTime(1);
    expect(sockets()).toHaveLength(5);
  });
});

describe('disconnecting', () => {
  it('cancels a pending reconnection for good', () => {
    const { socket } = connected();
    latest().fail();
    socket.disconnect();
    vi.advanceTimersByTime(60000);
    expect(sockets()).toHaveLength(1);
    expect(socket.reconnectTimer).toBeNull();
  });

  it('closes an open channel; its close still reports false and starts nothing', () => {
    const { socket, statuses } = connected();
    const ws = latest();
    ws.open();
    socket.disconnect();
    expect(ws.closeCalls).toBe(1);
    expect(socket.ws).toBeNull();

    ws.drop();
    expect(statuses).toEqual([true, false]);
    vi.advanceTimersByTime(60000);
    expect(sockets()).toHaveLength(1);
  });
});

describe('messages', () => {
  it('hand a new signal to the handlers in subscription order, then notify', () => {
    FakeNotification.permission = 'granted';
    const calls: string[] = [];
    const socket = new SignalSocket(42);
    socket.onSignal((signal) => calls.push(`first ${signal.id}`));
    socket.onSignal((signal) => calls.push(`second ${signal.id}`));
    vi.spyOn(socket, 'showDesktopNotification').mockImplementation(() => calls.push('notification'));
    socket.connect();
    latest().open();

    latest().receive(newSignal());
    expect(calls).toEqual(['first 1', 'second 1', 'notification']);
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

  it.each([
    [{ entry_price: null, stop_loss: undefined, confidence: 0.125 }, 'Entry: — | SL: — | Confidence: 13%'],
    [{ entry_price: 0.0000001, stop_loss: 1e21, confidence: 1 }, 'Entry: 1e-7 | SL: 1e+21 | Confidence: 100%'],
    [{ entry_price: 1.1, stop_loss: 0.9999, confidence: 0 }, 'Entry: 1.1 | SL: 0.9999 | Confidence: 0%'],
  ])('writes prices in their plain form: %j', (fields, body) => {
    FakeNotification.permission = 'granted';
    new SignalSocket(1).showDesktopNotification({ ...SIGNAL, signal_type: 'SHORT', ...fields });
    expect(FakeNotification.shown.map((shown) => [shown.title, shown.options?.body])).toEqual([['SHORT — BTC/USDT', body]]);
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
