import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { alertsApi, RequestError } from '../../api';
import { readAlerts, type PriceAlert } from '../../api/model/account';
import { AlertsPanel } from './AlertsPanel';
import { deferred } from '../../testing/fixtures';

const ACTIVE = {
  id: 1,
  symbol: 'BTC/USDT',
  condition: 'ABOVE',
  target_price: 65000,
  note: 'breakout',
  is_active: true,
  triggered: false,
};
const PAUSED = {
  id: 2,
  symbol: 'ETH/USDT',
  condition: 'BELOW',
  target_price: 0.00012345,
  note: '',
  is_active: false,
  triggered: false,
};
const TRIGGERED = {
  id: 3,
  symbol: 'XAU/USD',
  condition: 'CROSS',
  target_price: 2400.5,
  note: null,
  is_active: true,
  triggered: true,
  triggered_at: '2025-03-07T09:30:00',
};

const spyOnList = () => vi.spyOn(alertsApi, 'list').mockResolvedValue(readAlerts([ACTIVE, PAUSED, TRIGGERED]));
let list: ReturnType<typeof spyOnList>;

beforeEach(() => {
  list = spyOnList();
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const failure = () => new RequestError('Request failed with status code 500', 500);

async function show() {
  const view = render(<AlertsPanel />);
  await act(async () => {});
  return view;
}

const alertRows = (container: HTMLElement) => Array.from(container.querySelectorAll<HTMLElement>('.alert-row'));

describe('AlertsPanel list', () => {
  it('shows each alert in its state, with its classes and buttons', async () => {
    const { container } = await show();
    screen.getByRole('heading', { level: 2, name: 'Price Alerts' });
    screen.getByText('Reçois une notification quand un symbole atteint ton prix cible. Vérifié toutes les 5 minutes.');
    const shown = alertRows(container).map((row) => ({
      row: row.className,
      info: row.querySelector('.alert-info')!.textContent,
      badge: row.querySelector('.sm-badge')!.className,
      status: [row.querySelector('.alert-status')!.className, row.querySelector('.alert-status')!.textContent],
      buttons: within(row)
        .getAllByRole('button')
        .map((button) => [button.className, button.textContent]),
    }));
    expect(shown).toEqual([
      {
        row: 'alert-row',
        info: `BTC/USDTABOVE$${(65000).toLocaleString()}breakout`,
        badge: 'sm-badge sm-badge-long',
        status: ['alert-status alert-active on', 'Active'],
        buttons: [
          ['quick-chip', 'Pause'],
          ['symbol-remove', '✕'],
        ],
      },
      {
        row: 'alert-row inactive',
        info: `ETH/USDTBELOW$${(0).toLocaleString()}`,
        badge: 'sm-badge sm-badge-short',
        status: ['alert-status alert-active off', 'Paused'],
        buttons: [
          ['quick-chip', 'Resume'],
          ['symbol-remove', '✕'],
        ],
      },
      {
        row: 'alert-row triggered',
        info: `XAU/USDCROSS$${(2400.5).toLocaleString()}`,
        badge: 'sm-badge sm-badge-short',
        status: ['alert-status alert-triggered', `✓ Triggered ${new Date(2025, 2, 7, 9, 30).toLocaleString()}`],
        buttons: [['symbol-remove', '✕']],
      },
    ]);
    expect(container.querySelectorAll('.alert-note')).toHaveLength(1);
  });

  it('writes nothing after "✓ Triggered " without a trigger time', async () => {
    list.mockResolvedValue(readAlerts([{ ...TRIGGERED, triggered_at: null }]));
    await show();
    const status = screen.getByText('✓ Triggered ', { normalizer: (text) => text });
    expect(status.className).toBe('alert-status alert-triggered');
  });

  it.each([
    ['is on its way', () => list.mockReturnValue(new Promise(() => {})), 'Loading alerts...'],
    ['answers no array', () => list.mockResolvedValue(readAlerts({ detail: 'oops' })), 'No alerts yet.'],
    ['fails', () => list.mockRejectedValue(failure()), "Couldn't load — the service failed (error 500).Retry"],
  ])('while the list %s shows %j, and only that', async (_case, arrange, shown) => {
    arrange();
    const { container } = await show();
    expect(container.querySelector('.alert-list')!.textContent).toBe(shown);
  });

  it('copes with records that lack or mistype their fields', async () => {
    list.mockResolvedValue(readAlerts([null, { symbol: 5, target_price: '65000', note: 3 }]));
    const { container } = await show();
    const [row] = alertRows(container);
    expect(row.className).toBe('alert-row inactive');
    expect(row.querySelector('.alert-info')!.textContent).toBe('—');
    // Without an id the service cannot be asked about the alert.
    expect(
      within(row)
        .getAllByRole('button')
        .every((button) => (button as HTMLButtonElement).disabled),
    ).toBe(true);
  });
});

describe('AlertsPanel changes', () => {
  it.each([
    ['Pause', 1],
    ['Resume', 2],
  ])('"%s" toggles alert %s and reloads', async (name, id) => {
    const toggle = vi.spyOn(alertsApi, 'toggle').mockResolvedValue();
    await show();
    await userEvent.click(screen.getByRole('button', { name }));
    expect(toggle).toHaveBeenCalledWith(id);
    expect(list).toHaveBeenCalledTimes(2);
  });

  it('deletes a triggered alert at once and reloads', async () => {
    const remove = vi.spyOn(alertsApi, 'delete').mockResolvedValue();
    const confirm = vi.spyOn(window, 'confirm');
    const { container } = await show();
    list.mockResolvedValue(readAlerts([ACTIVE, PAUSED]));
    await userEvent.click(within(alertRows(container)[2]).getByRole('button', { name: '✕' }));
    expect(remove).toHaveBeenCalledWith(3);
    expect(confirm).not.toHaveBeenCalled();
    expect(alertRows(container)).toHaveLength(2);
  });

  it('keeps the list shown when the reload after a change fails', async () => {
    vi.spyOn(alertsApi, 'toggle').mockResolvedValue();
    const { container } = await show();
    list.mockRejectedValue(failure());
    await userEvent.click(screen.getByRole('button', { name: 'Pause' }));
    expect(list).toHaveBeenCalledTimes(2);
    expect(alertRows(container)).toHaveLength(3);
    screen.getByText(/^as of \d\d:\d\d — couldn't refresh$/);
  });

  it.each(['toggle', 'delete'] as const)('keeps the list when %s fails and says so on that row', async (method) => {
    vi.spyOn(alertsApi, method).mockRejectedValue(new RequestError('x', 404, { detail: 'Alert not found' }));
    const { container } = await show();
    await userEvent.click(
      within(alertRows(container)[1]).getByRole('button', { name: method === 'toggle' ? 'Resume' : '✕' }),
    );
    expect(list).toHaveBeenCalledTimes(1);
    expect(alertRows(container)).toHaveLength(3);
    expect(alertRows(container).map((row) => within(row).getByRole('status').textContent)).toEqual([
      '',
      'Alert not found',
      '',
    ]);
  });
});

describe('AlertsPanel creation', () => {
  const field = (placeholder: string) => screen.getByPlaceholderText(placeholder) as HTMLInputElement;

  it('offers the six symbols and the two conditions', async () => {
    await show();
    const [symbols, conditions] = screen.getAllByRole('combobox');
    const options = (select: HTMLElement) =>
      Array.from(select.querySelectorAll('option')).map((o) => [o.value, o.textContent]);
    expect(options(symbols).map(([value]) => value)).toEqual([
      'BTC/USDT',
      'ETH/USDT',
      'SOL/USDT',
      'XAU/USD',
      'EUR/USD',
      'GBP/USD',
    ]);
    expect(options(conditions)).toEqual([
      ['ABOVE', 'Above'],
      ['BELOW', 'Below'],
    ]);
  });

  it('sends nothing while the target field is empty', async () => {
    const create = vi.spyOn(alertsApi, 'create');
    await show();
    await userEvent.type(field('Note (optional)'), 'later');
    await userEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(create).not.toHaveBeenCalled();
  });

  it.each([
    ['0', '', ['BTC/USDT', 'ABOVE', 0, undefined]],
    ['65000.5', 'take profit', ['BTC/USDT', 'ABOVE', 65000.5, 'take profit']],
    ['1e3', '   ', ['BTC/USDT', 'ABOVE', 1000, '   ']],
    ['-2', '', ['BTC/USDT', 'ABOVE', -2, undefined]],
  ])('sends target %j with note %j as %j', async (target, note, args) => {
    const create = vi.spyOn(alertsApi, 'create').mockResolvedValue();
    await show();
    await userEvent.type(field('Target price'), target);
    if (note) await userEvent.type(field('Note (optional)'), note);
    await userEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(create).toHaveBeenCalledWith(...args);
  });

  it('keeps the choices, empties the fields and shows "..." until the reload is over', async () => {
    const create = vi.spyOn(alertsApi, 'create').mockResolvedValue();
    await show();
    const [symbols, conditions] = screen.getAllByRole('combobox');
    await userEvent.selectOptions(symbols, 'XAU/USD');
    await userEvent.selectOptions(conditions, 'Below');
    await userEvent.type(field('Target price'), '2500');
    await userEvent.type(field('Note (optional)'), 'gold dip');
    const reload = deferred<PriceAlert[]>();
    list.mockReturnValueOnce(reload.promise);
    await userEvent.click(screen.getByRole('button', { name: 'Add' }));

    expect(create).toHaveBeenCalledWith('XAU/USD', 'BELOW', 2500, 'gold dip');
    expect((screen.getByRole('button', { name: '...' }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => reload.resolve([]));
    screen.getByRole('button', { name: 'Add' });
    expect([field('Target price').value, field('Note (optional)').value]).toEqual(['', '']);
    expect([(symbols as HTMLSelectElement).value, (conditions as HTMLSelectElement).value]).toEqual([
      'XAU/USD',
      'BELOW',
    ]);
  });

  it('keeps both fields, skips the reload, logs the error and says it beside Add when creation fails', async () => {
    const error = failure();
    vi.spyOn(alertsApi, 'create').mockRejectedValue(error);
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = await show();
    await userEvent.type(field('Target price'), '70000');
    await userEvent.type(field('Note (optional)'), 'ath');
    await userEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect([field('Target price').value, field('Note (optional)').value]).toEqual(['70000', 'ath']);
    expect(list).toHaveBeenCalledTimes(1);
    expect((screen.getByRole('button', { name: 'Add' }) as HTMLButtonElement).disabled).toBe(false);
    expect(log.mock.calls).toEqual([['Alert not created:', error]]);
    expect(within(container.querySelector('.alert-create')!).getByRole('status').textContent).toBe(
      'Alert not added — the service failed (error 500).',
    );
  });
});
