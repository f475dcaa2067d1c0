import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { paperApi, RequestError } from '../../api';
import { readBalance, readTrades, type PaperTrade } from '../../api/model/paper';
import { BALANCE_ANSWER } from '../../api/model/paper.fixtures';
import { PaperTradingPanel } from './PaperTradingPanel';
import { deferred, makeSignal } from '../../testing/fixtures';

const BALANCE = readBalance(BALANCE_ANSWER);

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
  getTrades = vi.spyOn(paperApi, 'getTrades').mockResolvedValue(readTrades(TRADES));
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

/** Each tile as [label, value, value colour], in the order shown. */
const metrics = (container: HTMLElement) =>
  Array.from(container.querySelectorAll<HTMLElement>('.paper-metric')).map((tile) => {
    const value = tile.querySelector<HTMLElement>('.paper-metric-val')!;
    return [tile.querySelector('.paper-metric-label')!.textContent, value.textContent, value.style.color];
  });

const columns = () => screen.getAllByRole('columnheader').map((th) => th.textContent);

/** The table's body rows as [text, colour] per cell. */
const rows = () =>
  screen
    .getAllByRole('row')
    .slice(1)
    .map((row) =>
      within(row)
        .getAllByRole('cell')
        .map((cell) => [cell.textContent, cell.style.color]),
    );

describe('PaperTradingPanel account', () => {
  it('shows the title, the four balance tiles and the tab counts after one reload', async () => {
    const { container } = await show();
    expect(getBalance).toHaveBeenCalledTimes(1);
    expect(getTrades).toHaveBeenCalledWith();
    screen.getByRole('heading', { level: 2, name: 'Paper Trading' });
    screen.getByText('📋');
    screen.getByText('Simulation');
    screen.getByText('Simule des trades sans argent réel — valide une stratégie avant de passer en live');
    expect(metrics(container)).toEqual([
      ['Virtual Balance', `$${(10000.46).toLocaleString()}`, ''],
      ['Total PnL', '$-12.50 (-0.13%)', 'var(--red)'],
      ['Win Rate', '63%', ''],
      ['Trades', '1 open · 2 closed', ''],
    ]);
    screen.getByRole('tab', { name: 'Open (1)', selected: true });
    screen.getByRole('tab', { name: 'Closed (2)', selected: false });
  });

  it('asks for the balance before the trades, both at once', async () => {
    const order: string[] = [];
    getBalance.mockImplementation(() => (order.push('balance'), new Promise(() => {})));
    getTrades.mockImplementation(() => (order.push('trades'), new Promise(() => {})));
    await show();
    expect(order).toEqual(['balance', 'trades']);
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

  it.each([
    ['balance', () => getBalance],
    ['trades', () => getTrades],
  ])('says in place of the figures that the first reload failed on the %s, and lists no trades', async (_case, spy) => {
    spy().mockRejectedValue(failure());
    await show();
    expect(screen.queryByText('Virtual Balance')).toBeNull();
    screen.getByText("Couldn't load — the service failed (error 500).");
    expect(screen.queryByRole('tab')).toBeNull();
    expect(screen.queryByText('No open paper trades. Open one from a signal above.')).toBeNull();
    screen.getByRole('button', { name: '+ Paper' });
  });

  it('shows its loading line, not empty lists, until the first reload answers', async () => {
    getBalance.mockReturnValue(new Promise(() => {}));
    await show();
    screen.getByText('Loading paper account...');
    expect(screen.queryByRole('tab')).toBeNull();
  });

  it('copes with answers that lack or mistype their fields', async () => {
    getBalance.mockResolvedValue(readBalance({ current_balance: '10000', win_rate: null }));
    getTrades.mockResolvedValue(readTrades([null, 7, { id: 'x', status: 'OPEN', entry_price: 'cheap' }]));
    const { container } = await show();
    expect(metrics(container).map(([, value]) => value)).toEqual(['—', '— (—%)', '—', '— open · — closed']);
    expect(rows()).toEqual([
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
  const offerTitle = 'Open paper trade from AI signal:';

  it.each([
    ['no signals', []],
    ['only neutral ones', [makeSignal(1, { signal_type: 'NEUTRAL' }), makeSignal(2, { signal_type: 'NEUTRAL' })]],
  ])('is absent with %s', async (_case, signals) => {
    await show(signals);
    expect(screen.queryByText(offerTitle)).toBeNull();
    expect(screen.queryByRole('button', { name: '+ Paper' })).toBeNull();
  });

  it('offers the first five directional signals in input order', async () => {
    const types = ['LONG', 'NEUTRAL', 'SHORT', 'FLAT', 'LONG', 'NEUTRAL', 'SHORT', 'LONG', 'SHORT'];
    const signals = types.map((signal_type, i) =>
      makeSignal(i, { signal_type, symbol: `S${i}/USDT`, timeframe: '4h', confidence: 0.875 }),
    );
    await show(signals);
    const offered = screen.getAllByRole('button', { name: '+ Paper' }).map((button) => {
      const row = button.parentElement!;
      return [within(row).getByText(/^(LONG|SHORT|FLAT)$/).className, row.textContent];
    });
    expect(within(screen.getByText(offerTitle).parentElement!).getAllByRole('button')).toHaveLength(5);
    expect(offered).toEqual([
      ['sm-badge sm-badge-long', 'LONGS0/USDT4h · 88% conf+ Paper'],
      ['sm-badge sm-badge-short', 'SHORTS2/USDT4h · 88% conf+ Paper'],
      ['sm-badge sm-badge-short', 'FLATS3/USDT4h · 88% conf+ Paper'],
      ['sm-badge sm-badge-long', 'LONGS4/USDT4h · 88% conf+ Paper'],
      ['sm-badge sm-badge-short', 'SHORTS6/USDT4h · 88% conf+ Paper'],
    ]);
  });

  it('opens with the default size and keeps "..." until the following reload is over', async () => {
    const open = vi.spyOn(paperApi, 'openFromSignal').mockResolvedValue(undefined);
    await show([makeSignal(7), makeSignal(8)]);
    const reload = deferred<PaperTrade[]>();
    getTrades.mockReturnValueOnce(reload.promise);

    await userEvent.click(screen.getAllByRole('button', { name: '+ Paper' })[0]);
    expect(open).toHaveBeenCalledWith(7);
    expect(screen.getByRole('button', { name: '...' })).toHaveProperty('disabled', true);
    expect(screen.getByRole('button', { name: '+ Paper' })).toHaveProperty('disabled', false);
    expect(getBalance).toHaveBeenCalledTimes(2);

    await act(async () => reload.resolve(readTrades([...TRADES, { ...OPEN_TRADE, id: 14 }])));
    expect(screen.getAllByRole('button', { name: '+ Paper' })).toHaveLength(2);
    screen.getByRole('tab', { name: 'Open (2)' });
  });

  it('keeps each "+ Paper" busy until its own open ends, whatever ends before it', async () => {
    const [first, second] = [deferred<undefined>(), deferred<undefined>()];
    const open = vi
      .spyOn(paperApi, 'openFromSignal')
      .mockReturnValueOnce(first.promise)
      .mockReturnValueOnce(second.promise);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = await show([makeSignal(7), makeSignal(8), makeSignal(9)]);
    const chips = () =>
      Array.from(container.querySelectorAll('.paper-sig-row .quick-chip'), (chip) => chip.textContent);
    const [seven, eight] = screen.getAllByRole('button', { name: '+ Paper' });
    await userEvent.click(seven!);
    await userEvent.click(eight!);
    expect(chips()).toEqual(['...', '...', '+ Paper']);

    await act(async () => second.resolve(undefined));
    expect(chips()).toEqual(['...', '+ Paper', '+ Paper']);
    await userEvent.click(seven!);
    await act(async () => first.reject(failure()));
    expect(chips()).toEqual(['+ Paper', '+ Paper', '+ Paper']);
    expect(open.mock.calls).toEqual([[7], [8]]);
  });

  it('keeps each button on its own signal when a newer one arrives, and holds the rows while pointed at', async () => {
    const open = vi.spyOn(paperApi, 'openFromSignal').mockResolvedValue(undefined);
    const onHold = vi.fn();
    const { rerender, unmount } = render(
      <PaperTradingPanel signals={[makeSignal(7), makeSignal(8)]} onHold={onHold} />,
    );
    await act(async () => {});
    const user = userEvent.setup();
    await user.hover(screen.getByText(offerTitle));
    expect(onHold).toHaveBeenLastCalledWith(true);
    const aimedAt = screen.getAllByRole('button', { name: '+ Paper' })[1];

    rerender(<PaperTradingPanel signals={[makeSignal(9), makeSignal(7), makeSignal('8')]} onHold={onHold} />);
    await user.click(aimedAt);
    expect(open).toHaveBeenCalledWith('8');

    unmount();
    expect(onHold).toHaveBeenLastCalledWith(false);
  });

  it('starts no reload for an answer that arrives after the page was left', async () => {
    const request = deferred<undefined>();
    vi.spyOn(paperApi, 'openFromSignal').mockReturnValue(request.promise);
    const { unmount } = await show([makeSignal(7)]);
    await userEvent.click(screen.getByRole('button', { name: '+ Paper' }));
    unmount();
    await act(async () => request.resolve(undefined));
    expect(getBalance).toHaveBeenCalledTimes(1);
  });
});

describe('PaperTradingPanel trades', () => {
  it('lists open trades with four-decimal prices and a Close button', async () => {
    await show();
    expect(columns()).toEqual(['Symbol', 'Dir', 'Entry', 'SL', 'TP1', 'Action']);
    expect(rows()).toEqual([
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
    await show();
    await userEvent.click(screen.getByRole('tab', { name: 'Closed (2)' }));
    expect(screen.getByRole('tab', { name: 'Closed (2)', selected: true }).className).toBe('sm-tab active');
    expect(screen.getByRole('tab', { name: 'Open (1)', selected: false }).className).toBe('sm-tab');
    expect(columns()).toEqual(['Symbol', 'Dir', 'Entry', 'SL', 'TP1', 'Exit', 'PnL']);
    expect(rows()).toEqual([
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
    getTrades.mockResolvedValue(readTrades([OPEN_TRADE]));
    await show();
    await userEvent.click(screen.getByRole('tab', { name: 'Closed (0)' }));
    screen.getByText('No closed trades yet.');
    expect(screen.queryByRole('table')).toBeNull();
  });
});

describe('PaperTradingPanel closing a trade', () => {
  // The reading itself is tabled with the parser; these follow an answer through to the request.
  it.each([
    ['a cancelled prompt', null, undefined, undefined],
    ['an empty answer', '', undefined, 'Type the price to close at, such as 1234.5.'],
    ['0', '0', undefined, 'A price must be above 0; "0" is not.'],
    ['a negative number', ' -3', undefined, 'A price must be above 0; "-3" is not.'],
    ['letters', 'abc', undefined, '"abc" is not a price: type a number such as 1234.5.'],
    ['a number with text after it', '1.5abc', undefined, '"1.5abc" is not a price: type a number such as 1234.5.'],
    ['1.2345', '1.2345', 1.2345, undefined],
    ['a grouped number', '1,234.50', 1234.5, undefined],
  ])('after %s (%j) closes at %s', async (_case, answer, price, refusal) => {
    const prompt = vi.spyOn(window, 'prompt').mockReturnValue(answer);
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
    const close = vi.spyOn(paperApi, 'close').mockResolvedValue(undefined);
    await show();
    await userEvent.click(screen.getByRole('button', { name: 'Close' }));

    expect(prompt).toHaveBeenCalledWith('Close BTC/USDT at what price?', '65000');
    expect(alert.mock.calls).toEqual(refusal === undefined ? [] : [[refusal]]);
    if (price === undefined) {
      expect(close).not.toHaveBeenCalled();
      expect(getBalance).toHaveBeenCalledTimes(1);
      screen.getByRole('tab', { name: 'Open (1)' });
    } else {
      expect(close).toHaveBeenCalledWith(11, price);
      expect(getBalance).toHaveBeenCalledTimes(2);
    }
  });

  it('pre-fills nothing for a trade without an entry price', async () => {
    getTrades.mockResolvedValue(readTrades([{ ...OPEN_TRADE, entry_price: null }]));
    const prompt = vi.spyOn(window, 'prompt').mockReturnValue(null);
    await show();
    await userEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(prompt).toHaveBeenCalledWith('Close BTC/USDT at what price?', '');
  });
});

describe('PaperTradingPanel failures', () => {
  const pressOpen = () => userEvent.click(screen.getByRole('button', { name: '+ Paper' }));
  const pressClose = () => {
    vi.spyOn(window, 'prompt').mockReturnValue('66000');
    return userEvent.click(screen.getByRole('button', { name: 'Close' }));
  };

  it.each([
    ['opening', 'openFromSignal', pressOpen, 'Paper trade failed:', '+ Paper', 'Not opened'],
    ['closing', 'close', pressClose, 'Paper trade close failed:', 'Close', 'Not closed'],
  ] as const)(
    'skips the reload, logs and says so on its row when %s fails',
    async (_case, method, press, message, button, said) => {
      const error = failure();
      vi.spyOn(paperApi, method).mockRejectedValue(error);
      const log = vi.spyOn(console, 'error').mockImplementation(() => {});
      await show([makeSignal(7)]);
      await press();
      expect(getBalance).toHaveBeenCalledTimes(1);
      expect(log).toHaveBeenCalledWith(message, error);
      expect(screen.getByRole('button', { name: '+ Paper' })).toHaveProperty('disabled', false);
      const row = screen.getByRole('button', { name: button }).parentElement!;
      expect(within(row).getByRole('status').textContent).toBe(`${said} — the service failed (error 500).`);
      // Only that row says it.
      expect(screen.getAllByRole('status').filter((status) => status.textContent !== '')).toHaveLength(1);
    },
  );

  it.each([
    ['opening', 'openFromSignal', pressOpen],
    ['closing', 'close', pressClose],
  ] as const)(
    'keeps the figures and frees the buttons when the reload after %s fails',
    async (_case, method, press) => {
      vi.spyOn(paperApi, method).mockResolvedValue(undefined);
      const log = vi.spyOn(console, 'error');
      const { container } = await show([makeSignal(7)]);
      getBalance.mockRejectedValue(failure());
      await press();
      expect(getTrades).toHaveBeenCalledTimes(2);
      expect(metrics(container)[0][1]).toBe(`$${(10000.46).toLocaleString()}`);
      within(screen.getByRole('table')).getByText('BTC/USDT');
      screen.getByText(/^as of \d\d:\d\d — couldn't refresh$/);
      expect(screen.getByRole('button', { name: '+ Paper' })).toHaveProperty('disabled', false);
      expect(log).not.toHaveBeenCalled();
    },
  );
});
