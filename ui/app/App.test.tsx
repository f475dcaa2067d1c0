import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi, authApi, RequestError, signalsApi, type TradingSignal } from '../api';
import { remember } from '../api/lastKnown';
import type { AssetRanking, PerformanceSummary } from '../api/model/analytics';
import { App } from './App';
import type { ChannelStatus, FeedSync } from '../live/SignalSocket';
import type { OpenSignal } from '../live/notifications';
import { pendingRequests } from '../testing/fakeXhr';
import { deferred, makeSignal } from '../testing/fixtures';

const { sockets, FakeSignalSocket } = vi.hoisted(() => {
  type Handler<T> = (value: T) => void;
  class FakeSignalSocket {
    signalHandlers: Handler<unknown>[] = [];
    statusHandlers: Handler<ChannelStatus>[] = [];
    connect = vi.fn();
    disconnect = vi.fn();
    retryNow = vi.fn();
    constructor(
      public userId: number,
      public sync: FeedSync,
      public onOpen: OpenSignal,
    ) {
      sockets.push(this);
    }
    onSignal(handler: Handler<unknown>) {
      this.signalHandlers.push(handler);
      return () => (this.signalHandlers = this.signalHandlers.filter((h) => h !== handler));
    }
    onStatus(handler: Handler<ChannelStatus>) {
      this.statusHandlers.push(handler);
      return () => (this.statusHandlers = this.statusHandlers.filter((h) => h !== handler));
    }
  }
  const sockets: FakeSignalSocket[] = [];
  return { sockets, FakeSignalSocket };
});

vi.mock('../live/SignalSocket', () => ({ SignalSocket: FakeSignalSocket }));

/** Pushes are drawn at once or in the next frame; the sidebar's count a paint later. */
async function push(...signals: TradingSignal[]) {
  await act(async () => {
    signals.forEach((signal) => sockets.at(-1)!.signalHandlers.forEach((handler) => handler(signal)));
    for (let paint = 0; paint < 2; paint++)
      await new Promise((painted) => requestAnimationFrame(() => setTimeout(painted)));
  });
}

async function reportStatus(status: ChannelStatus) {
  await act(async () => sockets.at(-1)!.statusHandlers.forEach((handler) => handler(status)));
}

/** Answers the three shared requests with the given data; each call can be overridden. */
function answerSharedData(
  signals: TradingSignal[],
  rankings: AssetRanking[] = [{ symbol: 'BTC/USDT' }],
  performance: PerformanceSummary | undefined = {},
) {
  return {
    getLatest: vi.spyOn(signalsApi, 'getLatest').mockResolvedValue(signals),
    getRankings: vi.spyOn(analyticsApi, 'getRankings').mockResolvedValue(rankings),
    getPerformance: vi.spyOn(analyticsApi, 'getPerformance').mockResolvedValue(performance),
  };
}

function signIn(userId: string | null) {
  localStorage.setItem('access_token', 'token-1');
  if (userId !== null) localStorage.setItem('user_id', userId);
  localStorage.setItem('username', 'trader');
}

async function showApp() {
  const view = render(<App />);
  await act(async () => {});
  return view;
}

/** These tests are about the frame: what the pages asked the service for is answered with a failure. */
async function failPageRequests() {
  await act(async () => pendingRequests().forEach((request) => request.respond(503)));
}

const nav = (label: string) => screen.getByRole('button', { name: new RegExp(`${label}$`) });
const countLine = (container: HTMLElement) => container.querySelector('.sidebar-signals-count')!.textContent;
const topbarCount = (container: HTMLElement) => container.querySelector('.topbar-count')!.textContent;
const symbolsOf = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('.signal-symbol')).map((el) => el.textContent);

// The Signals page loads its filters' file on the first visit: here before the tests, which are not about that.
beforeAll(() => import('../features/signals/SignalExplorer'));

beforeEach(() => {
  localStorage.clear();
  sockets.length = 0;
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('App gate and sign-in start', () => {
  it('without a stored token shows only the sign-in screen and requests nothing', async () => {
    const requests = answerSharedData([]);
    const { container } = await showApp();
    screen.getByRole('button', { name: 'Sign In' });
    expect(container.querySelector('.sidebar')).toBeNull();
    expect(requests.getLatest).not.toHaveBeenCalled();
    expect(sockets).toHaveLength(0);
  });

  it('with user 42 opens the channel and sends the three requests together, buttons busy meanwhile', async () => {
    signIn('42');
    const latest = deferred<TradingSignal[]>();
    const requests = answerSharedData([]);
    requests.getLatest.mockReturnValue(latest.promise);
    const { container } = await showApp();

    expect(sockets.map((s) => s.userId)).toEqual([42]);
    expect(sockets[0].connect).toHaveBeenCalledTimes(1);
    expect(requests.getLatest).toHaveBeenCalledWith(50);
    expect(requests.getRankings).toHaveBeenCalledWith(10);
    expect(requests.getPerformance).toHaveBeenCalledTimes(1);
    const refresh = screen.getByRole('button', { name: '...' }) as HTMLButtonElement;
    expect(refresh.disabled).toBe(true);

    await act(async () => latest.resolve(Array.from({ length: 50 }, (_, i) => makeSignal(i))));
    expect(screen.getByRole('button', { name: '↺ Refresh' })).toBeTruthy();
    expect(countLine(container)).toBe('50 signals loaded');
    await userEvent.click(nav('Signals'));
    screen.getByRole('heading', { name: 'All Signals (50)' });
  });

  it.each([
    ['missing', null],
    ['zero', '0'],
    ['unreadable', 'abc'],
  ])('with a %s user number shows an empty offline workspace until Refresh is pressed', async (_case, userId) => {
    signIn(userId);
    const requests = answerSharedData([makeSignal(1)]);
    const { container } = await showApp();
    screen.getByText('Reconnecting...');
    screen.getByText('Offline');
    expect(countLine(container)).toBe('0 signals loaded');
    expect(topbarCount(container)).toBe('0 signals');
    expect(sockets).toHaveLength(0);
    expect(requests.getLatest).not.toHaveBeenCalled();

    await userEvent.click(screen.getByRole('button', { name: '↺ Refresh' }));
    expect(requests.getLatest).toHaveBeenCalledTimes(1);
    expect(countLine(container)).toBe('1 signal loaded');
  });

  it('shows the live status that the channel reports', async () => {
    signIn('42');
    answerSharedData([]);
    const { container } = await showApp();
    await reportStatus('live');
    screen.getByText('Live feed');
    expect(container.querySelector('.status-dot')!.className).toBe('status-dot connected');
    expect(container.querySelector('.topbar-live')!.textContent).toBe('Live');
    await reportStatus('reconnecting');
    screen.getByText('Reconnecting...');
    screen.getByText('Offline');
    await reportStatus('polling');
    screen.getByText('Reconnecting... · updating every 30 s');
    expect(container.querySelector('.status-dot')!.className).toBe('status-dot disconnected');
    screen.getByText('Offline');
  });
});

describe('App shared signals', () => {
  it('puts a pushed signal with a new id first and drops one whose id is known; counts follow', async () => {
    signIn('42');
    answerSharedData([makeSignal(1, { symbol: 'ETH/USDT' })]);
    const { container } = await showApp();
    expect([countLine(container), topbarCount(container)]).toEqual(['1 signal loaded', '1 signals']);

    await push(makeSignal(2, { symbol: 'SOL/USDT' }));
    expect([countLine(container), topbarCount(container)]).toEqual(['2 signals loaded', '2 signals']);
    // The number 1 and the text "2" are signals already listed.
    await push(makeSignal(1, { symbol: 'XRP/USDT' }), makeSignal('2', { symbol: 'ADA/USDT' }));

    const symbols = Array.from(container.querySelectorAll('.signal-symbol')).map((el) => el.textContent);
    expect(symbols).toEqual(['SOL/USDT', 'ETH/USDT']);
    expect(countLine(container)).toBe('2 signals loaded');
  });

  it('keeps signals pushed while a reload was on its way in front of its answer, once each', async () => {
    signIn('42');
    const requests = answerSharedData([makeSignal(1, { symbol: 'ETH/USDT' })]);
    const { container } = await showApp();
    const symbols = () => Array.from(container.querySelectorAll('.signal-symbol')).map((el) => el.textContent);
    await push(makeSignal(2, { symbol: 'SOL/USDT' })); // before the reload: its answer decides

    const answer = deferred<TradingSignal[]>();
    requests.getLatest.mockReturnValue(answer.promise);
    await userEvent.click(screen.getByRole('button', { name: '↺ Refresh' }));
    await push(
      makeSignal(3, { symbol: 'XRP/USDT' }),
      makeSignal(4, { symbol: 'ADA/USDT' }),
      makeSignal(5, { symbol: 'DOT/USDT' }),
    );
    await act(async () =>
      answer.resolve([makeSignal(4, { symbol: 'ADA/USDT' }), makeSignal(1, { symbol: 'ETH/USDT' })]),
    );

    expect(symbols()).toEqual(['DOT/USDT', 'XRP/USDT', 'ADA/USDT', 'ETH/USDT']);
    expect(countLine(container)).toBe('4 signals loaded');
  });

  it('hands the channel a catch-up that merges the newest page by id, and a check of the newest signal', async () => {
    signIn('42');
    const requests = answerSharedData([makeSignal(2, { symbol: 'SOL/USDT' }), makeSignal(1, { symbol: 'ETH/USDT' })]);
    const { container } = await showApp();
    const { sync } = sockets[0];
    expect(requests.getLatest).toHaveBeenCalledTimes(1);

    requests.getLatest.mockResolvedValue([
      makeSignal(3, { symbol: 'XRP/USDT' }),
      makeSignal(2, { symbol: 'SOL/USDT' }),
    ]);
    await act(() => sync.catchUp());
    expect(requests.getLatest).toHaveBeenLastCalledWith(50);
    expect(symbolsOf(container)).toEqual(['XRP/USDT', 'SOL/USDT', 'ETH/USDT']);
    expect(countLine(container)).toBe('3 signals loaded');
    // Only the signals: rankings and performance wait for a reload.
    expect(requests.getRankings).toHaveBeenCalledTimes(1);

    requests.getLatest.mockResolvedValue([makeSignal(3)]);
    expect(await sync.isCurrent()).toBe(true);
    expect(requests.getLatest).toHaveBeenLastCalledWith(1);
    requests.getLatest.mockResolvedValue([makeSignal(9)]);
    expect(await sync.isCurrent()).toBe(false);
    requests.getLatest.mockResolvedValue([]);
    expect(await sync.isCurrent()).toBe(true);
  });

  it('says some signals may be missing when a full catch-up page shares none with the list, until dismissed or reloaded', async () => {
    signIn('42');
    const requests = answerSharedData([makeSignal(1)]);
    const { container } = await showApp();
    const gapNote = () => screen.queryByText('Some signals from the connection gap may be missing.');
    requests.getLatest.mockResolvedValue(Array.from({ length: 50 }, (_, i) => makeSignal(100 - i)));
    await act(() => sockets[0].sync.catchUp());
    expect(countLine(container)).toBe('51 signals loaded');
    expect(gapNote()).not.toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'Dismiss' }));
    expect(gapNote()).toBeNull();

    requests.getLatest.mockResolvedValue(Array.from({ length: 50 }, (_, i) => makeSignal(200 - i)));
    await act(() => sockets[0].sync.catchUp());
    await userEvent.click(nav('Signals'));
    expect(gapNote()).not.toBeNull();
    await userEvent.click(screen.getByRole('button', { name: '↺ Refresh' }));
    expect(gapNote()).toBeNull();
    await failPageRequests();
  });

  it('an Execute after a Refresh is not undone when the older reload answer lands', async () => {
    signIn('42');
    const requests = answerSharedData([makeSignal(2), makeSignal(1)]);
    const execute = vi.spyOn(signalsApi, 'executeSignal').mockResolvedValue();
    const { container } = await showApp();
    const answer = deferred<TradingSignal[]>();
    requests.getLatest.mockReturnValue(answer.promise);
    await userEvent.click(screen.getByRole('button', { name: '↺ Refresh' }));

    await userEvent.click(within(container.querySelectorAll<HTMLElement>('.signal-item')[1]).getByRole('button'));
    await act(async () => answer.resolve([makeSignal(2), makeSignal(1, { is_executed: false })]));

    const card = container.querySelectorAll<HTMLElement>('.signal-item')[1];
    within(card).getByText('Executed');
    expect(within(card).queryByRole('button')).toBeNull();
    // Nor after a catch-up, nor on another page.
    await act(() => sockets[0].sync.catchUp());
    await userEvent.click(nav('Signals'));
    within(container.querySelectorAll<HTMLElement>('.signal-item')[1]).getByText('Executed');
    expect(execute).toHaveBeenCalledTimes(1);
    await failPageRequests();
  });

  it('a refresh also asks the channel to try again at once', async () => {
    signIn('42');
    const requests = answerSharedData([]);
    await showApp();
    await userEvent.click(screen.getByRole('button', { name: '↺ Refresh' }));
    expect(sockets[0].retryNow).toHaveBeenCalledTimes(1);
    expect(requests.getLatest).toHaveBeenCalledTimes(2);
  });

  it('holds the cards still while the pointer is over them: a click hits the card aimed at', async () => {
    signIn('42');
    answerSharedData([makeSignal(2, { symbol: 'SOL/USDT' }), makeSignal(1, { symbol: 'ETH/USDT' })]);
    const execute = vi.spyOn(signalsApi, 'executeSignal').mockResolvedValue();
    const { container } = await showApp();
    const symbols = () => Array.from(container.querySelectorAll('.signal-symbol')).map((el) => el.textContent);
    const user = userEvent.setup();
    const second = container.querySelectorAll<HTMLElement>('.signal-item')[1];
    await user.hover(second);

    await push(makeSignal(3, { symbol: 'XRP/USDT' }));
    expect(symbols()).toEqual(['SOL/USDT', 'ETH/USDT']);
    expect(countLine(container)).toBe('3 signals loaded');
    await user.click(within(second).getByRole('button', { name: 'Execute' }));
    expect(execute).toHaveBeenCalledWith(1);

    await user.unhover(container.querySelector('.signals-list')!);
    expect(symbols()).toEqual(['XRP/USDT', 'SOL/USDT', 'ETH/USDT']);
    expect(container.querySelectorAll('.executed-badge')).toHaveLength(1);
    within(container.querySelectorAll<HTMLElement>('.signal-item')[2]).getByText('Executed');
  });

  it('applies nothing and logs the error alone when one of the three requests fails', async () => {
    signIn('42');
    const requests = answerSharedData([makeSignal(1)], [{ symbol: 'BTC/USDT' }]);
    const { container } = await showApp();
    const failure = new RequestError('Request failed with status code 500', 500);
    requests.getLatest.mockResolvedValue([makeSignal(1), makeSignal(2), makeSignal(3)]);
    requests.getRankings.mockRejectedValue(failure);
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});

    await userEvent.click(screen.getByRole('button', { name: '↺ Refresh' }));
    expect(log).toHaveBeenCalledWith(failure);
    expect(log.mock.calls[0]).toHaveLength(1);
    expect(countLine(container)).toBe('1 signal loaded');
    const refresh = screen.getByRole('button', { name: '↺ Refresh' }) as HTMLButtonElement;
    expect(refresh.disabled).toBe(false);
    expect(refresh.previousElementSibling!.textContent).toBe("Couldn't refresh — the service failed (error 500).");

    requests.getRankings.mockResolvedValue([]);
    await userEvent.click(refresh);
    expect(refresh.previousElementSibling!.textContent).toBe('');
  });

  it('marks only the executed signal as executed', async () => {
    signIn('42');
    answerSharedData([makeSignal(6), makeSignal(7), makeSignal('7'), makeSignal(8)]);
    vi.spyOn(signalsApi, 'executeSignal').mockResolvedValue();
    const { container } = await showApp();
    const cards = () => Array.from(container.querySelectorAll<HTMLElement>('.signal-item'));
    // 7 and "7" are one signal: listed once.
    expect(countLine(container)).toBe('3 signals loaded');

    await userEvent.click(within(cards()[1]).getByRole('button', { name: 'Execute' }));
    expect(cards().map((card) => card.querySelector('.signal-footer button, .executed-badge')!.textContent)).toEqual([
      'Execute',
      'Executed',
      'Execute',
    ]);
  });
});

describe('App navigation and sign-out', () => {
  it('mounts only the active page and keeps the chart symbol across pages', async () => {
    signIn('42');
    answerSharedData([makeSignal(1)]);
    const { container } = await showApp();
    expect(nav('Dashboard').className).toBe('nav-item active');
    await userEvent.selectOptions(screen.getByRole('combobox'), 'Gold (XAU/USD)');

    await userEvent.click(nav('Markets'));
    expect(nav('Markets').className).toBe('nav-item active');
    expect(nav('Dashboard').className).toBe('nav-item');
    expect(container.querySelector('.topbar-title')!.textContent).toBe('Global Markets');
    expect(screen.queryByText('Latest Signals')).toBeNull();
    expect(container.querySelector('#tradingview_chart')).toBeNull();

    await userEvent.click(nav('Dashboard'));
    expect((screen.getByRole('combobox') as HTMLSelectElement).value).toBe('XAUUSD');
    expect(container.querySelector('#tradingview_chart > iframe')).not.toBeNull();
    await failPageRequests();
  });

  it.each([
    ['Signals', 'Signals & Confluence'],
    ['Analytics', 'Analytics & Backtest'],
    ['Paper', 'Paper Trading'],
    ['Settings', 'Settings'],
  ])('pressing %s shows the title %s', async (label, title) => {
    signIn('42');
    answerSharedData([]);
    const { container } = await showApp();
    await userEvent.click(nav(label));
    expect(container.querySelector('.topbar-title')!.textContent).toBe(title);
    expect(container.querySelectorAll('.main-body .page-container')).toHaveLength(1);
    await failPageRequests();
  });

  it('clears what the last sign-in loaded: the next user whose first load fails sees none of it', async () => {
    signIn('42');
    const requests = answerSharedData(
      [makeSignal(1, { symbol: 'ETH/USDT' }), makeSignal(2)],
      [{ symbol: 'SOL/USDT' }],
      {
        total_trades: 40,
      },
    );
    vi.spyOn(authApi, 'login').mockImplementation(async () => {
      signIn('43');
      return { access_token: 'token', user_id: '43', username: '' };
    });
    const { container } = await showApp();
    await reportStatus('live');
    // A reload of the first sign-in is still on its way at sign-out.
    const late = deferred<TradingSignal[]>();
    requests.getLatest.mockReturnValue(late.promise);
    await userEvent.click(screen.getByRole('button', { name: '↺ Refresh' }));
    await userEvent.click(screen.getByRole('button', { name: 'Sign out' }));

    const failure = new RequestError('Request failed with status code 503', 503);
    requests.getLatest.mockRejectedValue(failure);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await userEvent.type(screen.getByLabelText('Email'), 'other@example.com');
    await userEvent.type(screen.getByLabelText('Password'), 'pw');
    await userEvent.click(screen.getByRole('button', { name: 'Sign In' }));
    await act(async () => late.resolve([makeSignal(7)]));

    expect([countLine(container), topbarCount(container)]).toEqual(['0 signals loaded', '0 signals']);
    // Its own first load failed, and the last user's late answer does not count as its answer.
    const said = "Couldn't load — the service failed (error 503).";
    within(container.querySelector('.signals-panel')!).getByText(said);
    expect(screen.queryByText('No signals yet. Waiting for analysis...')).toBeNull();
    expect(container.querySelector('.execute-btn')).toBeNull();
    screen.getByText('Reconnecting...');
    await userEvent.click(nav('Analytics'));
    expect(screen.getAllByText(said)).toHaveLength(2);
    expect(screen.queryByRole('cell', { name: 'SOL/USDT' })).toBeNull();
    await failPageRequests();
  });

  it('signs out to the sign-in screen and back in to the page that was active', async () => {
    signIn('42');
    answerSharedData([makeSignal(1)]);
    vi.spyOn(authApi, 'login').mockImplementation(async () => {
      signIn('43');
      return { access_token: 'token', user_id: '43', username: '' };
    });
    await showApp();
    await userEvent.click(nav('Markets'));
    const first = sockets[0];

    await userEvent.click(screen.getByRole('button', { name: 'Sign out' }));
    expect(first.disconnect).toHaveBeenCalled();
    expect(first.signalHandlers).toHaveLength(0);
    expect(first.statusHandlers).toHaveLength(0);
    expect(['access_token', 'user_id', 'username'].map((key) => localStorage.getItem(key))).toEqual([null, null, null]);
    screen.getByRole('button', { name: 'Sign In' });

    await userEvent.type(screen.getByLabelText('Email'), 'trader@example.com');
    await userEvent.type(screen.getByLabelText('Password'), 'pw');
    await userEvent.click(screen.getByRole('button', { name: 'Sign In' }));
    await act(async () => {});
    expect(nav('Markets').className).toBe('nav-item active');
    expect(sockets.map((s) => s.userId)).toEqual([42, 43]);
    await failPageRequests();
  });
});

describe('App last known data', () => {
  // Today, so that the note gives the time alone.
  const SAVED = new Date(new Date().setHours(5, 47, 0, 0));
  const DOWN = new RequestError('Network Error');
  // Said in the list's title row, so that the kept cards sit where the answer's will.
  const asOf = (container: HTMLElement) => container.querySelector('.panel-header .kept-note')?.textContent ?? null;
  const listNote = (container: HTMLElement) => container.querySelector('.signal-list-note')?.textContent ?? null;
  const keptEntries = () => Object.keys(localStorage).filter((key) => key.startsWith('last_known.'));

  function keptByLastRun() {
    remember(
      'shared',
      { signals: [makeSignal(2, { symbol: 'ETH/USDT' }), makeSignal(1)], rankings: [{ symbol: 'SOL/USDT' }] },
      SAVED,
    );
  }

  it('paints the signals kept by the last run in the first frame, says from when, until the answer replaces them', async () => {
    signIn('42');
    keptByLastRun();
    const latest = deferred<TradingSignal[]>();
    answerSharedData([]).getLatest.mockReturnValue(latest.promise);
    // No answer yet: they are there as the app is first drawn.
    const { container } = render(<App />);
    expect(symbolsOf(container)).toEqual(['ETH/USDT', 'BTC/USDT']);
    expect(asOf(container)).toBe('as of 05:47');
    expect(listNote(container)).toBeNull();
    expect(countLine(container)).toBe('2 signals loaded');
    await userEvent.click(nav('Analytics'));
    screen.getByRole('cell', { name: 'SOL/USDT' });
    expect(screen.getAllByText('as of 05:47')).toHaveLength(2);

    await act(async () => latest.resolve([makeSignal(3, { symbol: 'XRP/USDT' })]));
    expect(screen.queryByText('as of 05:47')).toBeNull();
    screen.getByRole('cell', { name: 'BTC/USDT' });
    await userEvent.click(nav('Dashboard'));
    expect(symbolsOf(container)).toEqual(['XRP/USDT']);
    expect(asOf(container)).toBeNull();
  });

  it('keeps them when the first load fails, saying it could not refresh, and Retry loads them again', async () => {
    signIn('42');
    keptByLastRun();
    const requests = answerSharedData([makeSignal(3, { symbol: 'XRP/USDT' })]);
    requests.getRankings.mockRejectedValueOnce(DOWN);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = await showApp();
    expect(symbolsOf(container)).toEqual(['ETH/USDT', 'BTC/USDT']);
    expect(listNote(container)).toBe("as of 05:47 — couldn't refresh · Retry");
    expect(asOf(container)).toBeNull();
    expect(screen.queryByText(/^Couldn't load/)).toBeNull();

    await userEvent.click(within(container.querySelector('.signal-list-note')!).getByRole('button', { name: 'Retry' }));
    expect(symbolsOf(container)).toEqual(['XRP/USDT']);
    expect(asOf(container)).toBeNull();
  });

  it('keeps what the answers brought for the next start, and forgets it all at sign-out', async () => {
    signIn('42');
    answerSharedData([makeSignal(1, { symbol: 'ETH/USDT' })], [{ symbol: 'SOL/USDT' }]);
    const first = await showApp();
    await push(makeSignal(2, { symbol: 'XRP/USDT' }));
    // Written after the answer at once, and on leaving the page what came since.
    await act(async () => window.dispatchEvent(new Event('pagehide')));
    first.unmount();

    answerSharedData([]).getLatest.mockReturnValue(new Promise(() => {}));
    const { container } = render(<App />);
    expect(symbolsOf(container)).toEqual(['XRP/USDT', 'ETH/USDT']);
    expect(asOf(container)).toMatch(/^as of \d\d:\d\d$/);

    await userEvent.click(screen.getByRole('button', { name: 'Sign out' }));
    expect(keptEntries()).toEqual([]);
  });

  it('without kept data says the first load is on its way, then that it failed, never that there are no signals', async () => {
    signIn('42');
    const latest = deferred<TradingSignal[]>();
    const requests = answerSharedData([]);
    requests.getLatest.mockReturnValue(latest.promise);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = await showApp();
    screen.getByText('Loading signals...');
    expect(keptEntries()).toEqual([]);

    await act(async () => latest.reject(DOWN));
    const said = "Couldn't load — the service could not be reached.";
    within(container.querySelector('.signals-panel')!).getByText(said);
    expect(screen.queryByText('No signals yet. Waiting for analysis...')).toBeNull();
    await userEvent.click(nav('Signals'));
    within(container.querySelector('.signals-full')!).getByText(said);
    expect(screen.queryByText('No signals yet. Waiting for analysis...')).toBeNull();

    // Only an answer can say there are none.
    requests.getLatest.mockResolvedValue([]);
    await userEvent.click(within(container.querySelector('.signals-full')!).getByRole('button', { name: 'Retry' }));
    screen.getByText('No signals yet. Waiting for analysis...');
    expect(screen.queryByText(said)).toBeNull();
    await failPageRequests();
  });
});

describe('App workflow', () => {
  it('a notification clicked brings the window forward on the Signals page, its signal opened; a summary opens the list', async () => {
    signIn('42');
    answerSharedData([makeSignal(2, { symbol: 'SOL/USDT' }), makeSignal(1, { symbol: 'ETH/USDT' })]);
    const focus = vi.spyOn(window, 'focus').mockImplementation(() => {});
    const { container } = await showApp();

    await act(async () => sockets[0].onOpen(1));
    expect(focus).toHaveBeenCalledTimes(1);
    expect(container.querySelector('.topbar-title')!.textContent).toBe('Signals & Confluence');
    const detail = await screen.findByLabelText('Signal detail');
    expect(detail.querySelector('h3')!.textContent).toBe('ETH/USDT');
    expect(container.querySelector('.signal-flash .signal-symbol')!.textContent).toBe('ETH/USDT');

    await userEvent.click(nav('Dashboard'));
    await act(async () => sockets[0].onOpen(undefined));
    expect(container.querySelector('.topbar-title')!.textContent).toBe('Signals & Confluence');
    expect(screen.queryByLabelText('Signal detail')).toBeNull();
    await failPageRequests();
  });

  it('keys: Ctrl+number opens a page, F5 and Ctrl+R refresh its data instead of the document, "/" goes to the search', async () => {
    signIn('42');
    const requests = answerSharedData([makeSignal(1)]);
    const { container } = await showApp();
    const title = () => container.querySelector('.topbar-title')!.textContent;
    const press = (init: KeyboardEventInit) => act(async () => fireEvent.keyDown(window, init));
    // fireEvent says whether the key kept its default action.
    const pressKept = (init: KeyboardEventInit) => fireEvent.keyDown(window, init);

    expect(pressKept({ key: 'F5' })).toBe(false);
    expect(pressKept({ key: 'r', code: 'KeyR', ctrlKey: true })).toBe(false);
    await act(async () => {});
    expect(requests.getLatest).toHaveBeenCalledTimes(3);
    expect(sockets[0].retryNow).toHaveBeenCalledTimes(2);

    // A page that loads its own data is shown afresh: all its requests go again.
    await press({ key: '3', ctrlKey: true });
    expect(title()).toBe('Global Markets');
    const sent = pendingRequests().length;
    await press({ key: 'F5' });
    expect(pendingRequests().length).toBe(2 * sent);
    await failPageRequests();

    await press({ key: '/' });
    expect(title()).toBe('Signals & Confluence');
    await waitFor(() => expect(document.activeElement).toBe(screen.getByLabelText('Search signals')));
    await press({ key: '1', ctrlKey: true });
    expect(title()).toBe('Dashboard');
  });
});

describe('App failures', () => {
  it('says the chart is unavailable when its frame reports a failed script, while the rest keeps working', async () => {
    signIn('42');
    answerSharedData([makeSignal(1)]);
    const { container } = await showApp();
    const chartFrame = container.querySelector<HTMLIFrameElement>('#tradingview_chart > iframe')!;
    act(() => {
      window.dispatchEvent(
        new MessageEvent('message', { data: { chart: 'failed' }, source: chartFrame.contentWindow }),
      );
    });

    screen.getByText('Chart unavailable — the chart script could not be loaded.');
    expect(container.querySelectorAll('.signal-item')).toHaveLength(1);
    screen.getByText('Latest Signals');
    await userEvent.click(nav('Signals'));
    screen.getByRole('heading', { name: 'All Signals (1)' });
  });
});

describe('App service banner', () => {
  const banner = (container: HTMLElement) => container.querySelector('.service-banner-region')!;

  it('while requests get no answer or a 5xx says since when, once; the next success takes it away', async () => {
    signIn('42');
    answerSharedData([]);
    const { container } = await showApp();
    expect(banner(container).textContent).toBe('');
    expect(banner(container).getAttribute('role')).toBe('status');

    await userEvent.click(nav('Markets'));
    const [first, ...others] = pendingRequests();
    await act(async () => first.failNetwork());
    await act(async () => others.forEach((request) => request.respond(502, '<html>Bad Gateway</html>')));
    expect(banner(container).textContent).toMatch(
      /^The signal service can't be reached \(since \d\d:\d\d\) — still trying\.$/,
    );
    expect(container.querySelectorAll('.service-banner')).toHaveLength(1);

    await userEvent.click(within(container.querySelector('.macro-panel')!).getByRole('button', { name: 'Retry' }));
    await act(async () => pendingRequests()[0].respond(200, '{"events": {}}'));
    expect(banner(container).textContent).toBe('');
  });
});
