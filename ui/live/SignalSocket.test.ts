import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WS_BASE_URL } from '../config';
import type { TradingSignal } from '../api/signal';
import {
  BEAT_MS,
  OPEN_TIMEOUT_MS,
  POLL_MS,
  retryDelay,
  SILENCE_MS,
  SignalSocket,
  type ChannelStatus,
  type FeedSync,
} from './SignalSocket';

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
  take_profit_1: 66500,
  created_at: '2024-03-01T14:05:00Z',
  is_executed: false,
};
const newSignal = (data: unknown = SIGNAL) => JSON.stringify({ type: 'new_signal', data });

const sockets = () => FakeWebSocket.created;
const latest = () => sockets()[sockets().length - 1];

// Each one listens to the window until it is disconnected.
const made: SignalSocket[] = [];
let sync: {
  catchUp: ReturnType<typeof vi.fn<FeedSync['catchUp']>>;
  isCurrent: ReturnType<typeof vi.fn<FeedSync['isCurrent']>>;
};
const socketFor = (userId: number) => {
  const socket = new SignalSocket(userId, sync);
  made.push(socket);
  return socket;
};

let log: ReturnType<typeof vi.spyOn>;
let errors: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  vi.useFakeTimers();
  sync = { catchUp: vi.fn(async () => {}), isCurrent: vi.fn(async () => true) };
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
  const socket = socketFor(userId);
  const statuses: ChannelStatus[] = [];
  socket.onStatus((status) => statuses.push(status));
  socket.connect();
  return { socket, statuses };
}

describe('connecting', () => {
  it('opens nothing until connect, then the channel of the user number with nothing else', () => {
    const socket = socketFor(42);
    expect(sockets()).toHaveLength(0);
    expect(socket.isConnected()).toBe(false);

    socket.connect();
    expect(sockets()).toHaveLength(1);
    expect(latest().url).toBe(`${WS_BASE_URL}/ws/42`);
    expect(latest().protocols).toBeUndefined();
  });

  it('opens the channel of the service chosen at sign-in', () => {
    localStorage.setItem('service_address', 'https://signals.example.com');
    try {
      connected();
      expect(latest().url).toBe('wss://signals.example.com/ws/42');
    } finally {
      localStorage.removeItem('service_address');
    }
  });

  it('reports the open, logs it and is connected', () => {
    const { socket, statuses } = connected();
    latest().open();
    expect(statuses).toEqual(['live']);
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
    // The next attempt, the next reload of the list and the clock.
    expect(vi.getTimerCount()).toBe(3);
    // Never open, so never reported live.
    expect(statuses).toEqual(['polling']);

    vi.advanceTimersByTime(30000);
    latest().open();
    expect(statuses).toEqual(['polling', 'live']);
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
    expect(statuses).toEqual(['live', 'reconnecting']);
    vi.advanceTimersByTime(1999);
    expect(sockets()).toHaveLength(4);
    vi.advanceTimersByTime(1);
    expect(sockets()).toHaveLength(5);
  });

  it.each([
    ['coming back online', () => window.dispatchEvent(new Event('online'))],
    ['the window shown again', () => document.dispatchEvent(new Event('visibilitychange'))],
  ])('tries at once on %s, and only while waiting', (_, wakeUp) => {
    connected();
    wakeUp();
    expect(sockets()).toHaveLength(1);

    latest().fail();
    vi.advanceTimersByTime(30000 * 20);
    latest().fail();
    const before = sockets().length;
    wakeUp();
    expect(sockets()).toHaveLength(before + 1);
    // The pending wait is gone with it: one attempt, not two.
    vi.advanceTimersByTime(10000);
    expect(sockets()).toHaveLength(before + 1);

    latest().open();
    wakeUp();
    expect(sockets()).toHaveLength(before + 1);
  });

  it('retryNow tries at once while waiting, abandons an attempt under way, and leaves an open channel be', () => {
    const { socket } = connected();
    latest().fail();
    socket.retryNow();
    expect(sockets()).toHaveLength(2);
    vi.advanceTimersByTime(10000);
    expect(sockets()).toHaveLength(2);

    const hanging = latest();
    socket.retryNow();
    expect([sockets().length, hanging.closeCalls]).toEqual([3, 1]);
    // Its late events change nothing.
    hanging.open();
    expect(socket.isConnected()).toBe(false);

    latest().open();
    socket.retryNow();
    expect(sockets()).toHaveLength(3);
    expect(socket.isConnected()).toBe(true);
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

/** Lets the fake service's answers land. */
const answered = () => vi.advanceTimersByTimeAsync(0);

describe('catching up', () => {
  it.each([
    ['the first attempt opening', 0, () => latest().open()],
    ['an open after failed attempts', 1, () => (latest().fail(), vi.advanceTimersByTime(2000), latest().open())],
    [
      'a reopen after a drop',
      1,
      () => (latest().open(), latest().drop(), vi.advanceTimersByTime(2000), latest().open()),
    ],
  ])('%s catches up %d time(s)', async (_, catchUps, play) => {
    vi.spyOn(Math, 'random').mockReturnValue(0);
    connected();
    play();
    await answered();
    expect(sync.catchUp).toHaveBeenCalledTimes(catchUps);
  });

  it('retries a failed catch-up with the back-off until it succeeds, and then stops', async () => {
    vi.spyOn(Math, 'random').mockReturnValue(0);
    sync.catchUp.mockRejectedValueOnce(new Error('503')).mockRejectedValueOnce(new Error('503'));
    const { statuses } = connected();
    latest().fail();
    vi.advanceTimersByTime(2000);
    latest().open();
    await answered();
    expect(sync.catchUp).toHaveBeenCalledTimes(1);

    await vi.advanceTimersByTimeAsync(1999);
    expect(sync.catchUp).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(sync.catchUp).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(4000);
    expect(sync.catchUp).toHaveBeenCalledTimes(3);
    await vi.advanceTimersByTimeAsync(SILENCE_MS - 1);
    expect(sync.catchUp).toHaveBeenCalledTimes(3);
    expect(statuses).toEqual(['live']);
  });

  it('stops retrying when the channel drops, and catches up again at the next open', async () => {
    vi.spyOn(Math, 'random').mockReturnValue(0);
    sync.catchUp.mockRejectedValueOnce(new Error('503'));
    connected();
    latest().fail();
    vi.advanceTimersByTime(2000);
    latest().open();
    await answered();
    latest().drop();
    await vi.advanceTimersByTimeAsync(1999);
    expect(sync.catchUp).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    latest().open();
    await answered();
    expect(sync.catchUp).toHaveBeenCalledTimes(2);
  });
});

describe('a long outage', () => {
  it('reloads the list every 30 s once the channel has been down 30 s, and says so, until it is back', async () => {
    vi.spyOn(Math, 'random').mockReturnValue(0);
    const { socket, statuses } = connected();
    latest().open();
    latest().drop();
    await vi.advanceTimersByTimeAsync(POLL_MS - 1);
    expect([sync.catchUp.mock.calls.length, statuses]).toEqual([0, ['live', 'reconnecting']]);
    await vi.advanceTimersByTimeAsync(1);
    expect([sync.catchUp.mock.calls.length, statuses.at(-1)]).toEqual([1, 'polling']);

    // A failed reload waits for the next one.
    sync.catchUp.mockRejectedValueOnce(new Error('503'));
    await vi.advanceTimersByTimeAsync(2 * POLL_MS);
    expect(sync.catchUp).toHaveBeenCalledTimes(3);

    socket.retryNow();
    latest().open();
    await answered();
    expect(statuses.at(-1)).toBe('live');
    const afterOpen = sync.catchUp.mock.calls.length;
    await vi.advanceTimersByTimeAsync(3 * POLL_MS);
    expect(sync.catchUp).toHaveBeenCalledTimes(afterOpen);
  });

  it('counts from the first attempt when the channel never opened', async () => {
    const { statuses } = connected();
    await vi.advanceTimersByTimeAsync(POLL_MS);
    expect(sync.catchUp).toHaveBeenCalledTimes(1);
    expect(statuses).toEqual(['polling']);
  });
});

describe('a hanging attempt', () => {
  it('is abandoned after 15 s and retried with the back-off; one that opens in time is kept', () => {
    vi.spyOn(Math, 'random').mockReturnValue(0);
    const { socket } = connected();
    const hanging = latest();
    vi.advanceTimersByTime(OPEN_TIMEOUT_MS - 1);
    expect(hanging.closeCalls).toBe(0);
    vi.advanceTimersByTime(1);
    expect(hanging.closeCalls).toBe(1);
    vi.advanceTimersByTime(2000);
    expect(sockets()).toHaveLength(2);

    latest().open();
    vi.advanceTimersByTime(OPEN_TIMEOUT_MS);
    expect([latest().closeCalls, socket.isConnected()]).toEqual([0, true]);
  });
});

describe('a machine that slept', () => {
  /** The clock jumps, as after a suspend, and the timers due meanwhile fire. */
  const sleep = (ms: number) => {
    vi.setSystemTime(Date.now() + ms);
    vi.advanceTimersByTime(BEAT_MS);
  };

  it('reconnects an open channel at once and catches up when it opens', async () => {
    const { statuses } = connected();
    const before = latest();
    before.open();
    sleep(60_000);
    expect([before.closeCalls, sockets().length, statuses]).toEqual([1, 2, ['live', 'reconnecting']]);
    latest().open();
    await answered();
    expect(sync.catchUp).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['an attempt under way is abandoned for a new one', () => {}],
    ['a pending reconnection is tried at once', () => latest().fail()],
  ])('%s', (_, arrange) => {
    connected();
    arrange();
    const attempts = sockets().length;
    vi.setSystemTime(Date.now() + 60_000);
    vi.advanceTimersByTime(BEAT_MS);
    expect(sockets()).toHaveLength(attempts + 1);
  });

  it('keeps a channel that beats on time, however long it runs, and one opened after the sleep', () => {
    connected();
    latest().open();
    vi.advanceTimersByTime(20 * 60_000);
    expect(sockets()).toHaveLength(1);

    // The beat is late, but this channel opened after the machine woke.
    vi.setSystemTime(Date.now() + 60_000);
    latest().drop();
    vi.advanceTimersByTime(3000);
    latest().open();
    vi.advanceTimersByTime(BEAT_MS);
    expect(sockets()).toHaveLength(2);
    expect(latest().closeCalls).toBe(0);
  });
});

describe('a silent channel', () => {
  it('checks the newest signal after 2 minutes of silence, and again 2 minutes after each check', async () => {
    const { socket } = connected();
    latest().open();
    await vi.advanceTimersByTimeAsync(SILENCE_MS - 1);
    expect(sync.isCurrent).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(sync.isCurrent).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(SILENCE_MS);
    expect(sync.isCurrent).toHaveBeenCalledTimes(2);
    expect(socket.isConnected()).toBe(true);
  });

  it('is not silent while frames arrive', async () => {
    connected();
    latest().open();
    for (let minute = 0; minute < 10; minute++) {
      await vi.advanceTimersByTimeAsync(60_000);
      latest().receive(JSON.stringify({ type: 'heartbeat' }));
    }
    expect(sync.isCurrent).not.toHaveBeenCalled();
  });

  it('shown to have missed a signal, is taken for dead: no longer live, reconnects at once and catches up', async () => {
    sync.isCurrent.mockResolvedValueOnce(false);
    const { statuses } = connected();
    const stale = latest();
    stale.open();
    await vi.advanceTimersByTimeAsync(SILENCE_MS);
    expect([stale.closeCalls, sockets().length, statuses]).toEqual([1, 2, ['live', 'reconnecting']]);
    latest().open();
    await answered();
    expect(sync.catchUp).toHaveBeenCalledTimes(1);
  });

  it('stays open when the check itself fails', async () => {
    sync.isCurrent.mockRejectedValueOnce(new Error('timeout'));
    const { socket } = connected();
    latest().open();
    await vi.advanceTimersByTimeAsync(SILENCE_MS);
    expect([sockets().length, socket.isConnected()]).toEqual([1, true]);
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
    expect(statuses).toEqual(['live', 'reconnecting']);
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
    const socket = socketFor(42);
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

  it('hand a signal over as read: a mistyped field as no value, fields no view reads left behind', () => {
    const handler = vi.fn();
    const { socket } = connected();
    socket.onSignal(handler);
    latest().receive(newSignal({ ...SIGNAL, confidence: '0.82', stop_loss: null, is_executed: 'no', extra: 'x' }));
    expect(handler).toHaveBeenCalledOnce();
    const [signal] = handler.mock.calls[0]!;
    expect(signal).toEqual({ ...SIGNAL, confidence: undefined, stop_loss: undefined });
    expect(signal).not.toHaveProperty('extra');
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
    expect(statuses).toEqual(['live']);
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
        options: {
          body: 'Entry: 65000.5 | SL: 64000 | TP1: 66500 | Confidence: 82% | 1h',
          icon: '/icon.png',
          tag: 'BTC/USDT',
        },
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
