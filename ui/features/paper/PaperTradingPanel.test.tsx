import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { paperApi, RequestError } from '../../api';
import { PaperTradingPanel } from './PaperTradingPanel';
import { deferred, makeSignal } from '../../testing/fixtures';

const BALANCE = {
  current_balance: 10000.456,
  total_pnl_usdt: -12.5,
  total_pnl_pct: -0.125,
  win_rate: 0.625,
  open_trades: 1,
  closed_trades: 2,
};

const OPEN_TRADE = {
  id: 11,
  symbol: 'BTC/USDT',
  direction: 'LONG',
  status: 'OPEN',
  entry_price: 65000,
  stop_loss: 64000.12346,
  take_profit_1: 66000,
};

const TRADES = [
  OPEN_TRADE,
  {
    id: 12,
    symbol: 'ETH/USDT',
    direction: 'SHORT',
    status: 'CLOSED',
    entry_price: 3200.5,
    stop_loss: null,
    take_profit_1: 3000,
    exit_price: 3100,
    pnl_pct: 3.12,
  },
  {
    id: 13,
    symbol: 'SOL/USDT',
    direction: 'LONG',
    status: 'STOPPED',
    entry_price: 150,
    exit_price: 140,
    pnl_pct: -6.666,
  },
];

let getBalance: ReturnType<typeof vi.spyOn>;
let getTrades: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  getBalance = vi.spyOn(paperApi, 'getBalance').mockResolvedValue(BALANCE);
  getTrades = vi.spyOn(paperApi, 'getTrades').mockResolvedValue(TRADES);
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const failure = () => new RequestError('Request failed with status code 500', 500);

async function show(signals = [makeSignal(1)]) {
  const view = render(<PaperTradingPanel signals={signals} />);
  await act(async () => {});
  return view;
}

const metrics = (container: HTMLElement) =>
  Array.from(container.querySelectorAll<HTMLElement>('.paper-metric')).map((tile) => {
    const value = tile.querySelector<HTMLElement>('.paper-metric-val')!;
    return [tile.querySelector('.paper-metric-label')!.textContent, value.textContent, value.style.color];
  });

const rows = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('tbody tr')).map((row) =>
    Array.from(row.querySelectorAll<HTMLElement>('td')).map((cell) => [cell.textContent, cell.style.color]),
  );

describe('PaperTradingPanel account', () => {
  it('shows the title, the four balance tiles and the tab counts after one reload', async () => {
    const { container } = await show();
    expect(getBalance).toHaveBeenCalledTimes(1);
    expect(getTrades).toHaveBeenCalledWith();
    expect(container.querySelector('.section-header')!.textContent).toBe('📋Paper TradingSimulation');
    screen.getByText('Simule des trades sans argent réel — valide une stratégie avant de passer en live');
    expect(metrics(container)).toEqual([
      ['Virtual Balance', `$${(10000.46).toLocaleString()}`, ''],
      ['Total PnL', '$-12.50 (-0.13%)', 'var(--red)'],
      ['Win Rate', '63%', ''],
      ['Trades', '1 open · 2 closed', ''],
    ]);
    screen.getByRole('tab', { name: 'Open (1)' });
    screen.getByRole('tab', { name: 'Closed (2)' });
  });

  it.each([
    [0, 0, '+$0.00 (+0.00%)', 'var(--green)'],
    [250.5, 2.5, '+$250.50 (+2.50%)', 'var(--green)'],
    [-0.001, 0.004, '$-0.00 (+0.00%)', 'var(--red)'],
  ])('writes a total PnL of %s and %s%% as %s', async (usdt, pct, text, colour) => {
    getBalance.mockResolvedValue({ ...BALANCE, total_pnl_usdt: usdt, total_pnl_pct: pct });
    const { container } = await show();
    expect(metrics(container)[1].slice(1)).toEqual([text, colour]);
  });

  it('shows no balance row and empty counts while the first reload has failed', async () => {
    getTrades.mockRejectedValue(failure());
    const { container } = await show();
    expect(container.querySelector('.paper-balance-row')).toBeNull();
    screen.getByRole('tab', { name: 'Open (0)' });
    screen.getByRole('tab', { name: 'Closed (0)' });
    screen.getByText('No open paper trades. Open one from a signal above.');
  });

  it('copes with answers that lack or mistype their fields', async () => {
    getBalance.mockResolvedValue({ current_balance: '10000', win_rate: null });
    getTrades.mockResolvedValue([null, 7, { id: 'x', status: 'OPEN', entry_price: 'cheap' }]);
    const { container } = await show();
    expect(metrics(container).map(([, value]) => value)).toEqual(['—', '— (—%)', '—', '— open · — closed']);
    expect(rows(container)).toEqual([
      [
        ['', ''],
        ['', ''],
        ['', ''],
        ['', 'var(--red)'],
        ['', 'var(--green)'],
        ['Close', ''],
      ],
    ]);
  });
});

describe('PaperTradingPanel signal offer', () => {
  it.each([
    ['no signals', []],
    ['only neutral ones', [makeSignal(1, { signal_type: 'NEUTRAL' }), makeSignal(2, { signal_type: 'NEUTRAL' })]],
  ])('is absent with %s', async (_case, signals) => {
    const { container } = await show(signals);
    expect(container.querySelector('.paper-signals')).toBeNull();
  });

  it('offers the first five directional signals in input order', async () => {
    const types = ['LONG', 'NEUTRAL', 'SHORT', 'FLAT', 'LONG', 'NEUTRAL', 'SHORT', 'LONG', 'SHORT'];
    const signals = types.map((signal_type, i) =>
      makeSignal(i, { signal_type, symbol: `S${i}/USDT`, timeframe: '4h', confidence: 0.875 }),
    );
    const { container } = await show(signals);
    screen.getByText('Open paper trade from AI signal:');
    const offered = Array.from(container.querySelectorAll('.paper-sig-row')).map((row) => [
      row.querySelector('.sm-badge')!.className,
      row.textContent,
    ]);
    expect(offered).toEqual([
      ['sm-badge sm-badge-long', 'LONGS0/USDT4h · 88% conf+ Paper'],
      ['sm-badge sm-badge-short', 'SHORTS2/USDT4h · 88% conf+ Paper'],
      ['sm-badge sm-badge-short', 'FLATS3/USDT4h · 88% conf+ Paper'],
      ['sm-badge sm-badge-long', 'LONGS4/USDT4h · 88% conf+ Paper'],
      ['sm-badge sm-badge-short', 'SHORTS6/USDT4h · 88% conf+ Paper'],
    ]);
  });

  it('opens with the default size and keeps "..." until the following reload is over', async () => {
    const open = vi.spyOn(paperApi, 'openFromSignal').mockResolvedValue({});
    await show([makeSignal(7), makeSignal(8)]);
    const reload = deferred<unknown>();
    getTrades.mockReturnValueOnce(reload.promise);

    await userEvent.click(screen.getAllByRole('button', { name: '+ Paper' })[0]);
    expect(open).toHaveBeenCalledWith(7);
    const busy = screen.getByRole('button', { name: '...' }) as HTMLButtonElement;
    expect(busy.disabled).toBe(true);
    expect(getBalance).toHaveBeenCalledTimes(2);

    await act(async () => reload.resolve([...TRADES, { ...OPEN_TRADE, id: 14 }]));
    expect(screen.getAllByRole('button', { name: '+ Paper' })).toHaveLength(2);
    screen.getByRole('tab', { name: 'Open (2)' });
  });

  it('keeps each button on its own signal when a newer one arrives, and holds the rows while pointed at', async () => {
    const open = vi.spyOn(paperApi, 'openFromSignal').mockResolvedValue({});
    const onHold = vi.fn();
    const { container, rerender, unmount } = render(
      <PaperTradingPanel signals={[makeSignal(7), makeSignal(8)]} onHold={onHold} />,
    );
    await act(async () => {});
    const user = userEvent.setup();
    await user.hover(container.querySelector('.paper-signals')!);
    expect(onHold).toHaveBeenLastCalledWith(true);
    const aimedAt = screen.getAllByRole('button', { name: '+ Paper' })[1];

    rerender(<PaperTradingPanel signals={[makeSignal(9), makeSignal(7), makeSignal('8')]} onHold={onHold} />);
    await user.click(aimedAt);
    expect(open).toHaveBeenCalledWith('8');

    unmount();
    expect(onHold).toHaveBeenLastCalledWith(false);
  });

  it('starts no reload for an answer that arrives after the page was left', async () => {
    const request = deferred<unknown>();
    vi.spyOn(paperApi, 'openFromSignal').mockReturnValue(request.promise);
    const { unmount } = await show([makeSignal(7)]);
    await userEvent.click(screen.getByRole('button', { name: '+ Paper' }));
    unmount();
    await act(async () => request.resolve({}));
    expect(getBalance).toHaveBeenCalledTimes(1);
  });

  it('skips the reload when opening fails and frees the button', async () => {
    vi.spyOn(paperApi, 'openFromSignal').mockRejectedValue(failure());
    await show([makeSignal(7)]);
    await userEvent.click(screen.getByRole('button', { name: '+ Paper' }));
    expect(getBalance).toHaveBeenCalledTimes(1);
    expect((screen.getByRole('button', { name: '+ Paper' }) as HTMLButtonElement).disabled).toBe(false);
  });
});

describe('PaperTradingPanel trades', () => {
  it('lists open trades with four-decimal prices and a Close button', async () => {
    const { container } = await show();
    expect(Array.from(container.querySelectorAll('th')).map((th) => th.textContent)).toEqual([
      'Symbol',
      'Dir',
      'Entry',
      'SL',
      'TP1',
      'Action',
    ]);
    expect(rows(container)).toEqual([
      [
        ['BTC/USDT', ''],
        ['LONG', ''],
        ['65000.0000', ''],
        ['64000.1235', 'var(--red)'],
        ['66000.0000', 'var(--green)'],
        ['Close', ''],
      ],
    ]);
  });

  it('lists every status but "OPEN" under Closed, with exit and signed PnL', async () => {
    const { container } = await show();
    await userEvent.click(screen.getByRole('tab', { name: 'Closed (2)' }));
    expect(screen.getByRole('tab', { name: 'Closed (2)' }).className).toBe('sm-tab active');
    expect(screen.getByRole('tab', { name: 'Open (1)' }).className).toBe('sm-tab');
    expect(Array.from(container.querySelectorAll('th')).map((th) => th.textContent)).toEqual([
      'Symbol',
      'Dir',
      'Entry',
      'SL',
      'TP1',
      'Exit',
      'PnL',
    ]);
    expect(rows(container)).toEqual([
      [
        ['ETH/USDT', ''],
        ['SHORT', ''],
        ['3200.5000', ''],
        ['', 'var(--red)'],
        ['3000.0000', 'var(--green)'],
        ['3100.0000', ''],
        ['+3.12%', 'var(--green)'],
      ],
      [
        ['SOL/USDT', ''],
        ['LONG', ''],
        ['150.0000', ''],
        ['', 'var(--red)'],
        ['', 'var(--green)'],
        ['140.0000', ''],
        ['-6.67%', 'var(--red)'],
      ],
    ]);
    expect(getBalance).toHaveBeenCalledTimes(1);
  });

  it('shows the closed tab hint and no table when nothing is closed', async () => {
    getTrades.mockResolvedValue([OPEN_TRADE]);
    const { container } = await show();
    await userEvent.click(screen.getByRole('tab', { name: 'Closed (0)' }));
    screen.getByText('No closed trades yet.');
    expect(container.querySelector('.sm-table-wrap')!.childElementCount).toBe(0);
  });
});

describe('PaperTradingPanel closing a trade', () => {
  it.each([
    ['a cancelled prompt', null, undefined],
    ['an empty answer', '', undefined],
    ['0', '0', undefined],
    ['0.0', '0.0', undefined],
    ['letters', 'abc', undefined],
    ['1.2345', '1.2345', 1.2345],
    ['1.5abc', '1.5abc', 1.5],
    ['a negative number', ' -3', -3],
  ])('after %s (%j) closes at %s', async (_case, answer, price) => {
    const prompt = vi.spyOn(window, 'prompt').mockReturnValue(answer);
    const close = vi.spyOn(paperApi, 'close').mockResolvedValue({});
    await show();
    await userEvent.click(screen.getByRole('button', { name: 'Close' }));

    expect(prompt).toHaveBeenCalledWith('Close BTC/USDT at what price?', '65000');
    if (price === undefined) {
      expect(close).not.toHaveBeenCalled();
      expect(getBalance).toHaveBeenCalledTimes(1);
    } else {
      expect(close).toHaveBeenCalledWith(11, price);
      expect(getBalance).toHaveBeenCalledTimes(2);
    }
  });

  it('keeps the figures when the reload after a close fails', async () => {
    vi.spyOn(window, 'prompt').mockReturnValue('66000');
    vi.spyOn(paperApi, 'close').mockResolvedValue({});
    const { container } = await show();
    getBalance.mockRejectedValue(failure());
    await userEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(getTrades).toHaveBeenCalledTimes(2);
    expect(metrics(container)[0][1]).toBe(`$${(10000.46).toLocaleString()}`);
    expect(within(container.querySelector('tbody')!).getByText('BTC/USDT')).toBeTruthy();
  });

  it('pre-fills nothing for a trade without an entry price', async () => {
    getTrades.mockResolvedValue([{ ...OPEN_TRADE, entry_price: null }]);
    const prompt = vi.spyOn(window, 'prompt').mockReturnValue(null);
    await show();
    await userEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(prompt).toHaveBeenCalledWith('Close BTC/USDT at what price?', '');
  });
});
