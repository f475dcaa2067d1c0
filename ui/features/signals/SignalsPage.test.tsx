import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { RequestError, signalsApi, type TradingSignal } from '../../api';
import type { SignalFeed } from '../../components/signalFeed';
import { deferred, makeSignal } from '../../testing/fixtures';
import { Executions } from './executions';
import { FLASH_MS } from './SignalExplorer';
import { SignalsPage, type SignalsAsk, type SignalsPageProps } from './SignalsPage';

const SYMBOLS = ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'XAU/USD'];
const TYPES = ['LONG', 'SHORT', 'NEUTRAL'];

/** Signal n is n minutes after 10:00: the 40 held read 39 first. */
const signalAt = (n: number, fields: Partial<TradingSignal> = {}) =>
  makeSignal(n, {
    symbol: SYMBOLS[n % 4],
    signal_type: TYPES[n % 3],
    timeframe: n % 2 ? '1h' : '4h',
    confidence: 0.5 + (n % 5) / 10,
    reasoning: `Setup number ${n}`,
    created_at: new Date(2024, 2, 1, 10, n).toISOString(),
    ...fields,
  });

/** Signals held, newest first, as the workspace hands them over. */
const feedOf = (signals: TradingSignal[]): SignalFeed => ({
  count: signals.length,
  total: signals.length,
  gap: false,
  newest: (limit, keep = () => true) => signals.filter(keep).slice(0, limit),
});

const heldFeed = (count = 40) => feedOf(Array.from({ length: count }, (_, i) => signalAt(count - 1 - i)));

function props(fields: Partial<SignalsPageProps> = {}): SignalsPageProps {
  return {
    feed: heldFeed(),
    load: { state: { kind: 'loaded', data: null }, reload: vi.fn() },
    executions: new Executions(),
    onSignalExecuted: vi.fn(),
    onHoldSignals: vi.fn(),
    onRefresh: vi.fn(),
    refreshing: false,
    pageLoads: 0,
    onShowOnChart: vi.fn(),
    ...fields,
  };
}

/** Shown with its filters. */
async function showPage(fields: Partial<SignalsPageProps> = {}) {
  const view = render(<SignalsPage {...props(fields)} />);
  await screen.findByLabelText('Search signals', {}, { timeout: 5000 });
  return view;
}

// Plain queries: role queries over a page of cards are slow in jsdom.
const heading = () => document.querySelector('.panel-header h2')!.textContent;
const searchBox = () => screen.getByLabelText<HTMLInputElement>('Search signals');
const cardIds = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('.signals-full .signal-item')).map((card) =>
    card.querySelector('.signal-reasoning')!.textContent!.replace('Setup number ', ''),
  );
const choose = (label: string, option: string) => userEvent.selectOptions(screen.getByLabelText(label), option);

// The page loads its filters' file on first use: here before the tests, which are not about that.
beforeAll(() => import('./SignalExplorer'));
// Each test draws a page of cards, which takes a while on a busy machine.
vi.setConfig({ testTimeout: 20_000 });
beforeEach(() => localStorage.setItem('user_id', '42'));
afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('the Signals page list', () => {
  it('with nothing narrowed lists the newest 15 as always, and "Show more" goes on through all held', async () => {
    const { container } = await showPage({ feed: heldFeed(20) });
    expect(heading()).toBe('All Signals (20)');
    expect(cardIds(container)).toEqual(Array.from({ length: 15 }, (_, i) => String(19 - i)));

    await userEvent.click(screen.getByText('Show more'));
    expect(cardIds(container)).toHaveLength(20);
    expect(screen.queryByText('Show more')).toBeNull();
    expect(heading()).toBe('All Signals (20)');
  });

  it('narrows by direction, timeframe, confidence and words; says what it shows; keeps the filters, not the words, for the user', async () => {
    const feed = heldFeed(20);
    const { container, unmount } = await showPage({ feed });
    await choose('Direction', 'LONG');
    // LONG: 0, 3, 6, ... 18.
    expect(heading()).toBe('7 of 7 · LONG');
    await choose('Timeframe', '1h');
    await choose('Minimum confidence', '≥ 80%');
    // Odd multiples of 3 with n % 5 of 3 or 4.
    expect(cardIds(container)).toEqual(['9', '3']);
    fireEvent.change(searchBox(), { target: { value: 'ber 3' } });
    expect(cardIds(container)).toEqual(['3']);
    expect(heading()).toBe('1 of 1 · LONG, 1h, ≥ 80%, “ber 3”');
    unmount();

    const again = await showPage({ feed });
    expect(heading()).toBe('2 of 2 · LONG, 1h, ≥ 80%');
    expect(searchBox().value).toBe('');
    await userEvent.click(screen.getByText('Clear'));
    expect(heading()).toBe('All Signals (20)');
    again.unmount();

    localStorage.setItem('user_id', '7');
    await showPage({ feed: heldFeed(3) });
    expect(heading()).toBe('All Signals (3)');
  });

  it('says so when nothing matches', async () => {
    await showPage();
    fireEvent.change(searchBox(), { target: { value: 'nowhere' } });
    expect(heading()).toBe('0 of 0 · “nowhere”');
    screen.getByText('No signals match these filters.');
  });

  it("asks the service for a chosen symbol's signals and lists the older ones after those held", async () => {
    const answer = deferred<TradingSignal[]>();
    const getLatest = vi.spyOn(signalsApi, 'getLatest').mockReturnValue(answer.promise);
    const { container } = await showPage();
    await choose('Symbol', 'ETH/USDT');
    expect(getLatest).toHaveBeenCalledWith(50, 'ETH/USDT');
    // Held: 37, 33, ... 1 (ten).
    expect(heading()).toBe('10 of 10 · ETH/USDT');

    const older = (n: number) =>
      signalAt(-n, { symbol: 'ETH/USDT', created_at: new Date(2024, 1, 1, n).toISOString() });
    await act(async () => answer.resolve([signalAt(37), older(1), older(2)]));
    expect(heading()).toBe('12 of 12 · ETH/USDT');
    expect(cardIds(container).slice(-3)).toEqual(['1', '-1', '-2']);
  });

  it('says when the older signals of a symbol could not be loaded, and lists those held', async () => {
    vi.spyOn(signalsApi, 'getLatest').mockRejectedValue(new RequestError('Network Error'));
    await showPage();
    await choose('Symbol', 'SOL/USDT');
    await screen.findByText("Older SOL/USDT signals couldn't be loaded — the service could not be reached.");
    expect(heading()).toBe('10 of 10 · SOL/USDT');
  });
});

describe('the signal detail', () => {
  const levels = () =>
    Array.from(screen.getByRole('table').querySelectorAll('tbody tr')).map((row) =>
      Array.from(row.children).map((cell) => cell.textContent),
    );

  it('opens beside the list on a click: reasoning in full, levels against the entry, the time, "Show on chart"; Escape closes it', async () => {
    vi.setSystemTime(new Date(2024, 2, 1, 15, 5));
    const long = makeSignal('x1', {
      symbol: 'ETH/USDT',
      timeframe: '4h',
      confidence: 0.876,
      entry_price: 100,
      stop_loss: 98,
      take_profit_1: 103,
      take_profit_2: 105,
      take_profit_3: undefined,
      reasoning: 'A long reasoning that the card cuts to one line, read here whole.',
      created_at: '2024-03-01T14:05:00',
    });
    const onShowOnChart = vi.fn();
    const { container } = await showPage({ feed: feedOf([long]), onShowOnChart });

    await userEvent.click(container.querySelector('.signal-item')!);
    const detail = screen.getByLabelText('Signal detail');
    expect(within(detail).getByRole('heading').textContent).toBe('ETH/USDT');
    expect(document.activeElement).toBe(within(detail).getByRole('heading'));
    within(detail).getByText('A long reasoning that the card cuts to one line, read here whole.');
    expect(Array.from(detail.querySelectorAll('dd')).map((dd) => dd.textContent)).toEqual([
      '88%',
      '4h',
      '01/03/2024 14:05 1 h ago',
    ]);
    expect(levels()).toEqual([
      ['Entry', '100.00', '—', '—'],
      ['SL', '98.00', '-2.00%', '—'],
      ['TP1', '103.00', '+3.00%', '1:1.50'],
      ['TP2', '105.00', '+5.00%', '1:2.50'],
      ['TP3', '—', '—', '—'],
    ]);
    await userEvent.click(within(detail).getByRole('button', { name: 'Show on chart' }));
    expect(onShowOnChart).toHaveBeenCalledWith('ETHUSDT');

    await userEvent.keyboard('{Escape}');
    expect(screen.queryByLabelText('Signal detail')).toBeNull();
  });

  it("follows its signal when it changes, and a card's Execute still acts on that card alone", async () => {
    const execute = vi.spyOn(signalsApi, 'executeSignal').mockResolvedValue();
    const page = props({ feed: feedOf([signalAt(2), signalAt(1)]) });
    const { container, rerender } = await showPage(page);
    const [, second] = container.querySelectorAll<HTMLElement>('.signal-item');
    await userEvent.click(second!);

    await userEvent.click(within(container.querySelector<HTMLElement>('.signal-item')!).getByRole('button'));
    expect(execute).toHaveBeenCalledWith(2);
    rerender(<SignalsPage {...page} feed={feedOf([signalAt(2), signalAt(1, { reasoning: 'Revised' })])} />);
    within(screen.getByLabelText('Signal detail')).getByText('Revised');
  });
});

describe('what the workspace asks of the page', () => {
  it('points a signal out: opens it, shows its card beyond the first 15 and marks it for a moment', async () => {
    const page = props();
    const { container, rerender } = await showPage(page);
    vi.useFakeTimers();
    const ask: SignalsAsk = { seq: 1, signalId: 20 };
    rerender(<SignalsPage {...page} ask={ask} />);

    expect(within(screen.getByLabelText('Signal detail')).getByRole('heading').textContent).toBe(SYMBOLS[0]);
    expect(cardIds(container)).toHaveLength(30);
    const flashed = container.querySelector('.signal-flash')!;
    expect(flashed.querySelector('.signal-reasoning')!.textContent).toBe('Setup number 20');
    expect(flashed.getAttribute('aria-current')).toBe('true');
    act(() => vi.advanceTimersByTime(FLASH_MS));
    expect(container.querySelector('.signal-flash')).toBeNull();
  });

  it('goes to the search; a signal not held, or a summary, opens nothing', async () => {
    const page = props();
    const { rerender } = await showPage(page);
    rerender(<SignalsPage {...page} ask={{ seq: 1, search: true }} />);
    expect(document.activeElement).toBe(searchBox());
    rerender(<SignalsPage {...page} ask={{ seq: 2, signalId: 999 }} />);
    rerender(<SignalsPage {...page} ask={{ seq: 3 }} />);
    expect(screen.queryByLabelText('Signal detail')).toBeNull();
  });
});
