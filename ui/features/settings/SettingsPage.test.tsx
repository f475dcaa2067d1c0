import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { RequestError, usersApi } from '../../api';
import { readFirstWatchlist, readProfile, readWatchlist, type Profile, type Watchlist } from '../../api/model/account';
import { SettingsPage } from './SettingsPage';
import { deferred } from '../../testing/fixtures';
import { rulesKey } from '../../live/ruleStore';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const PROFILE = {
  username: 'trader',
  email: 'trader@example.com',
  telegram_chat_id: '123456789',
  discord_webhook: null,
  notification_channels: ['telegram'],
  auto_trade_enabled: false,
  risk_per_trade: 0.015,
  // Whatever the service sends here, the fields start empty.
  binance_api_key: 'stored-key',
  binance_api_secret: 'stored-secret',
};
const WATCHLISTS = [
  { id: 4, name: 'Main', symbols: ['BTC/USDT', 'ETH/USDT'] },
  { id: 9, name: 'Other', symbols: ['XAU/USD'] },
];

async function showPage(profile: unknown = PROFILE, watchlists: unknown = WATCHLISTS) {
  // The answers as they come off the wire, read as the service methods read them.
  vi.spyOn(usersApi, 'getProfile').mockResolvedValue(readProfile(profile));
  vi.spyOn(usersApi, 'getWatchlists').mockResolvedValue(readFirstWatchlist(watchlists));
  const updateProfile = vi.spyOn(usersApi, 'updateProfile').mockResolvedValue();
  const view = render(<SettingsPage onRefreshData={vi.fn()} />);
  await act(async () => {});
  /** The save body as it goes on the wire: members in order, absent ones left out. */
  const sentBody = () => JSON.stringify(updateProfile.mock.lastCall![0]);
  return { ...view, updateProfile, sentBody };
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const autoTrade = () => screen.getByRole('checkbox', { name: 'Enable Auto-Trade' }) as HTMLInputElement;
const saveButton = () =>
  screen.getByRole('button', { name: /Save Settings|Saving\.\.\.|✓ Saved!/ }) as HTMLButtonElement;
const section = (title: string) => screen.getByRole('heading', { name: title, level: 3 }).parentElement!;
const tags = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('.symbol-tag'), (tag) => tag.firstChild!.textContent);

describe('SettingsPage load', () => {
  it('asks for profile and watchlists together and shows only the loading line until both answer', async () => {
    const profile = deferred<Profile>();
    const watchlists = deferred<ReturnType<typeof readWatchlist>>();
    const getProfile = vi.spyOn(usersApi, 'getProfile').mockReturnValue(profile.promise);
    const getWatchlists = vi.spyOn(usersApi, 'getWatchlists').mockReturnValue(watchlists.promise);
    const { container } = render(<SettingsPage onRefreshData={vi.fn()} />);
    expect([getProfile.mock.calls.length, getWatchlists.mock.calls.length]).toEqual([1, 1]);

    await act(async () => profile.resolve(readProfile(PROFILE)));
    expect(screen.getByText('Loading settings...').className).toBe('settings-loading');
    expect(container.childElementCount).toBe(1);
    expect(screen.queryByRole('heading')).toBeNull();

    await act(async () => watchlists.resolve(readFirstWatchlist(WATCHLISTS)));
    screen.getByRole('heading', { level: 2, name: 'Settings' });
    expect(screen.getByText('trader').tagName).toBe('STRONG');
    expect(screen.getByText('trader@example.com').className).toBe('settings-email');
  });

  it('sets the fields from the profile but never the exchange credentials', async () => {
    await showPage({ ...PROFILE, auto_trade_enabled: true });
    expect(screen.getByRole('button', { name: '\u2708\uFE0F Telegram' }).getAttribute('aria-pressed')).toBe('true');
    expect(field('Telegram Chat ID').value).toBe('123456789');
    expect(screen.queryByLabelText('Discord Webhook URL')).toBeNull();
    expect(autoTrade().checked).toBe(true);
    expect([field('Binance API Key').value, field('Binance API Secret').value]).toEqual(['', '']);
    expect([field('Binance API Key').type, field('Binance API Secret').type]).toEqual(['password', 'password']);
  });

  // The rounding itself is tabled with the form; these follow the answer through to the field.
  it.each([
    [0.1249, '12.49'],
    [0.004, '0.4'],
    [undefined, '2'],
    ['0.05', '2'],
    [null, '2'],
  ])('shows a stored risk of %s as %s per cent', async (risk, shown) => {
    await showPage({ ...PROFILE, auto_trade_enabled: true, risk_per_trade: risk });
    expect(field('Risk per Trade (%)').value).toBe(shown);
  });

  /** What a page without a readable profile or watchlist shows. */
  const expectStartingValues = () => {
    screen.getByRole('heading', { level: 2, name: 'Settings' });
    expect(screen.queryByText(/trader/)).toBeNull();
    expect(within(section('Notifications')).queryAllByRole('button', { pressed: true })).toEqual([]);
    expect(autoTrade().checked).toBe(false);
    expect(screen.queryByPlaceholderText('e.g. SOL/USDT or XAU/USD')).toBeNull();
  };

  const FAILURES = [
    ['a detail text', { detail: 'Service en maintenance' }, ': Service en maintenance'],
    ['a validation list', { detail: [{ loc: ['header'], msg: 'Field required' }] }, ': Field required'],
    ['no detail', undefined, '.'],
  ] as const;

  it.each(FAILURES)(
    'after a failed profile load with %s, states it, keeps Save disabled, and Retry loads the profile',
    async (_case, body, said) => {
      const failure = new RequestError('Request failed with status code 503', 503, body);
      const getProfile = vi.spyOn(usersApi, 'getProfile').mockRejectedValueOnce(failure);
      vi.spyOn(usersApi, 'getWatchlists').mockResolvedValue(readFirstWatchlist(WATCHLISTS));
      const updateProfile = vi.spyOn(usersApi, 'updateProfile').mockResolvedValue();
      const log = vi.spyOn(console, 'error').mockImplementation(() => {});
      const { container } = render(<SettingsPage onRefreshData={vi.fn()} />);
      await act(async () => {});

      expect(log.mock.calls).toEqual([['Settings load failed:', failure]]);
      const stated = screen.getByRole('alert');
      expect(stated.className).toBe('settings-error');
      expect(stated.firstChild!.textContent).toBe(`Your settings could not be loaded${said}`);
      // No starting values stand in for the account's settings, and nothing can be saved over it.
      expect(screen.queryByRole('heading', { name: 'Notifications' })).toBeNull();
      expect(screen.queryByRole('checkbox', { name: 'Enable Auto-Trade' })).toBeNull();
      expect(saveButton().disabled).toBe(true);
      await userEvent.click(saveButton());
      expect(updateProfile).not.toHaveBeenCalled();
      // The watchlist and the analysis run do not depend on the profile.
      expect(tags(container)).toEqual(['BTC/USDT', 'ETH/USDT']);
      screen.getByRole('button', { name: '⚡ Generate Signals Now' });

      const retried = deferred<Profile>();
      getProfile.mockReturnValueOnce(retried.promise);
      await userEvent.click(within(stated).getByRole('button', { name: 'Retry' }));
      expect(within(stated).getByRole('button', { name: 'Retrying...' })).toHaveProperty('disabled', true);
      await act(async () => retried.resolve(readProfile({ ...PROFILE, auto_trade_enabled: true })));

      expect(getProfile).toHaveBeenCalledTimes(2);
      expect(screen.queryByRole('alert')).toBeNull();
      expect(screen.getByText('trader').tagName).toBe('STRONG');
      expect(field('Telegram Chat ID').value).toBe('123456789');
      expect([autoTrade().checked, field('Risk per Trade (%)').value]).toEqual([true, '1.5']);
      await userEvent.click(saveButton());
      expect(JSON.parse(JSON.stringify(updateProfile.mock.lastCall![0]))).toMatchObject({
        risk_per_trade: 0.015,
        notification_channels: ['telegram'],
        auto_trade_enabled: true,
      });
    },
  );

  it('after a failed watchlist load, states it in the watchlist section only, and Retry shows the watchlist', async () => {
    const failure = new RequestError('Network Error');
    vi.spyOn(usersApi, 'getProfile').mockResolvedValue(readProfile(PROFILE));
    const getWatchlists = vi
      .spyOn(usersApi, 'getWatchlists')
      .mockRejectedValueOnce(failure)
      .mockResolvedValueOnce(readFirstWatchlist(WATCHLISTS));
    const update = vi.spyOn(usersApi, 'updateWatchlist');
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = render(<SettingsPage onRefreshData={vi.fn()} />);
    await act(async () => {});

    expect(log.mock.calls).toEqual([['Settings load failed:', failure]]);
    const stated = within(section('Watchlist')).getByRole('alert');
    expect(stated.firstChild!.textContent).toBe('Your watchlist could not be loaded.');
    expect(screen.getAllByRole('alert')).toEqual([stated]);
    // Without the list the service holds, nothing can be sent over it.
    expect(screen.queryByPlaceholderText('e.g. SOL/USDT or XAU/USD')).toBeNull();
    expect(section('Watchlist').querySelectorAll('.symbol-tags, .quick-symbols')).toHaveLength(0);
    expect(field('Telegram Chat ID').value).toBe('123456789');
    expect(saveButton().disabled).toBe(false);

    await userEvent.click(within(stated).getByRole('button', { name: 'Retry' }));
    expect(getWatchlists).toHaveBeenCalledTimes(2);
    expect(tags(container)).toEqual(['BTC/USDT', 'ETH/USDT']);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(update).not.toHaveBeenCalled();
  });

  it.each([
    [
      'mistyped fields and a record for a list',
      { username: 5, email: null, notification_channels: 'telegram', auto_trade_enabled: 'yes', telegram_chat_id: 7 },
      { id: 4, symbols: ['BTC/USDT'] },
    ],
    ['nothing readable', 'trader', [null, WATCHLISTS[0]]],
  ])('shows the starting values for answers with %s', async (_case, profile, watchlists) => {
    await showPage(profile, watchlists);
    expectStartingValues();
  });
});

describe('SettingsPage notifications', () => {
  it('adds channels at the end, removes them, and shows a field for each selected one', async () => {
    const { container, sentBody } = await showPage();
    const chips = screen.getAllByRole('button', { name: /Telegram|Discord|Email/ });
    expect(chips.map((chip) => chip.textContent)).toEqual([
      '\u2708\uFE0F Telegram',
      '\u{1F3AE} Discord',
      '\u{1F4E7} Email',
    ]);
    expect(field('Telegram Chat ID').placeholder).toBe('e.g. 123456789 — get it from @userinfobot');

    await userEvent.click(screen.getByRole('button', { name: /Email/ }));
    await userEvent.click(screen.getByRole('button', { name: /Discord/ }));
    await userEvent.click(screen.getByRole('button', { name: /Telegram/ }));
    expect(Array.from(container.querySelectorAll('.notif-chip'), (chip) => chip.className)).toEqual([
      'notif-chip',
      'notif-chip active',
      'notif-chip active',
    ]);
    expect(screen.queryByLabelText('Telegram Chat ID')).toBeNull();
    expect(field('Discord Webhook URL').placeholder).toMatch(/^https:\/\/discord\.com\/api\/webhooks\/.*\.\.\.$/);
    const email = field('Email (from your account)');
    expect([email.value, email.disabled, email.className]).toEqual([
      'trader@example.com',
      true,
      'settings-input disabled',
    ]);

    // A deselected channel's address is still sent.
    await userEvent.type(field('Discord Webhook URL'), 'https://discord.com/api/webhooks/1/abc');
    await userEvent.click(saveButton());
    expect(JSON.parse(sentBody())).toMatchObject({
      notification_channels: ['email', 'discord'],
      telegram_chat_id: '123456789',
      discord_webhook: 'https://discord.com/api/webhooks/1/abc',
    });
  });
});

describe('SettingsPage auto-trade and save', () => {
  const refused = (body: unknown) => new RequestError('Request failed with status code 422', 422, body);

  it('shows the risk, key, secret and warning only while auto-trade is on', async () => {
    await showPage();
    const hidden = () => [
      screen.queryByLabelText('Risk per Trade (%)'),
      screen.queryByLabelText('Binance API Key'),
      screen.queryByLabelText('Binance API Secret'),
      screen.queryByText(/Never enable withdrawals/),
    ];
    expect(hidden()).toEqual([null, null, null, null]);

    await userEvent.click(autoTrade());
    const risk = field('Risk per Trade (%)');
    expect([risk.type, risk.min, risk.max, risk.step]).toEqual(['number', '0.1', '10', '0.1']);
    expect(field('Binance API Key').placeholder).toBe('Your Binance API Key');
    expect(field('Binance API Secret').placeholder).toBe('Your Binance API Secret');
    const warning = screen.getByText('\u26A0\uFE0F Enable only "Spot Trading" permission. Never enable withdrawals.');
    expect(warning.className).toBe('warning-box');

    await userEvent.click(autoTrade());
    expect(hidden()).toEqual([null, null, null, null]);
  });

  it('sends every member in order and leaves out the empty text fields', async () => {
    const { sentBody } = await showPage({ ...PROFILE, discord_webhook: 'https://discord.com/api/webhooks/1/x' });
    await userEvent.clear(field('Telegram Chat ID'));
    await userEvent.click(autoTrade());
    await userEvent.type(field('Binance API Key'), 'key-1');
    await userEvent.type(field('Binance API Secret'), 'secret-1');
    await userEvent.click(saveButton());
    expect(sentBody()).toBe(
      JSON.stringify({
        risk_per_trade: 0.015,
        notification_channels: ['telegram'],
        discord_webhook: 'https://discord.com/api/webhooks/1/x',
        auto_trade_enabled: true,
        binance_api_key: 'key-1',
        binance_api_secret: 'secret-1',
      }),
    );
    // The credentials stay as typed after a save.
    expect([field('Binance API Key').value, field('Binance API Secret').value]).toEqual(['key-1', 'secret-1']);
  });

  it.each([
    ['untouched from a stored 0.015', undefined, 0.015],
    ['typed as 1.5', '1.5', 0.015],
    ['typed as 0.4', '0.4', 0.004],
    ['typed as 1.25, between the field steps', '1.25', 0.0125],
    ['typed as 25, above the field maximum', '25', 0.25],
    ['emptied', '', null],
  ])('sends a risk %s as %s', async (_case, typed, sent) => {
    const { sentBody } = await showPage();
    await userEvent.click(autoTrade());
    if (typed !== undefined) {
      await userEvent.clear(field('Risk per Trade (%)'));
      if (typed) await userEvent.type(field('Risk per Trade (%)'), typed);
    }
    // Hidden again: the risk is sent all the same.
    await userEvent.click(autoTrade());
    await userEvent.click(saveButton());
    expect(JSON.parse(sentBody())).toMatchObject({ risk_per_trade: sent, auto_trade_enabled: false });
  });

  it('reads "Saving..." while saving, then "✓ Saved!" for 2000 ms', async () => {
    vi.useFakeTimers();
    const request = deferred<void>();
    const { updateProfile } = await showPage();
    updateProfile.mockReturnValue(request.promise);
    fireEvent.click(saveButton());
    expect([saveButton().textContent, saveButton().disabled]).toEqual(['Saving...', true]);

    await act(async () => request.resolve());
    expect([saveButton().textContent, saveButton().disabled]).toEqual(['✓ Saved!', false]);
    act(() => vi.advanceTimersByTime(1999));
    expect(saveButton().textContent).toBe('✓ Saved!');
    act(() => vi.advanceTimersByTime(1));
    expect(saveButton().textContent).toBe('Save Settings');
  });

  it('counts the 2000 ms from the latest save, and leaves no timer behind the page', async () => {
    vi.useFakeTimers();
    const { unmount } = await showPage();
    await act(async () => fireEvent.click(saveButton()));
    act(() => vi.advanceTimersByTime(1500));
    await act(async () => fireEvent.click(saveButton()));
    act(() => vi.advanceTimersByTime(1999));
    expect(saveButton().textContent).toBe('✓ Saved!');
    act(() => vi.advanceTimersByTime(1));
    expect(saveButton().textContent).toBe('Save Settings');

    await act(async () => fireEvent.click(saveButton()));
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });

  it.each([
    ['a detail text', refused({ detail: 'bad key' }), 'bad key'],
    [
      'a validation list',
      refused({
        detail: [
          { loc: ['body', 'risk_per_trade'], msg: 'Input should be greater than 0', type: 'greater_than' },
          { loc: ['body', 'discord_webhook'], msg: 'Invalid URL', type: 'url_parsing' },
        ],
      }),
      'Input should be greater than 0; Invalid URL',
    ],
    ['no answer', new RequestError('Network Error'), 'Not saved — the service could not be reached.'],
  ])(
    'logs a failed save with %s without the credentials, states it beside Save and keeps what was typed',
    async (_case, failure, said) => {
      const log = vi.spyOn(console, 'error').mockImplementation(() => {});
      const { updateProfile } = await showPage();
      updateProfile.mockRejectedValueOnce(failure);
      await userEvent.click(autoTrade());
      await userEvent.type(field('Binance API Secret'), 'secret-1');
      await userEvent.click(saveButton());

      expect(log.mock.calls).toEqual([['Settings save failed:', failure]]);
      expect(JSON.stringify(log.mock.calls)).not.toContain('secret-1');
      expect(saveButton().nextElementSibling!.textContent).toBe(said);
      expect([saveButton().textContent, saveButton().disabled]).toEqual(['Save Settings', false]);
      expect(field('Binance API Secret').value).toBe('secret-1');

      // A save that goes through takes the statement away.
      await userEvent.click(saveButton());
      expect(saveButton().nextElementSibling!.textContent).toBe('');
      expect(saveButton().textContent).toBe('✓ Saved!');
    },
  );
});

describe('SettingsPage watchlist', () => {
  const quickChips = () => Array.from(section('Watchlist').querySelectorAll('.quick-chip'), (chip) => chip.textContent);
  const symbolField = () => screen.getByPlaceholderText('e.g. SOL/USDT or XAU/USD') as HTMLInputElement;

  it('shows the first watchlist and offers the quick-add symbols it lacks, in list order', async () => {
    const { container } = await showPage(PROFILE, [
      { id: 4, name: 'Main', symbols: ['XAU/USD', 'BTC/USDT', 'DOGE/USDT'] },
      { id: 9, name: 'Other', symbols: ['ETH/USDT'] },
    ]);
    expect(tags(container)).toEqual(['XAU/USD', 'BTC/USDT', 'DOGE/USDT']);
    expect(quickChips()).toEqual(
      ['ETH/USDT', 'SOL/USDT', 'BNB/USDT', 'XRP/USDT', 'XAG/USD', 'WTI/USD', 'EUR/USD', 'GBP/USD', 'USD/JPY'].map(
        (s) => `+ ${s}`,
      ),
    );
  });

  it('adds the typed text upper-cased and trimmed, then empties the field', async () => {
    const { container } = await showPage();
    const update = vi
      .spyOn(usersApi, 'updateWatchlist')
      .mockResolvedValue(readWatchlist({ id: 4, name: 'Main', symbols: ['BTC/USDT', 'ETH/USDT', 'SOL/USDT'] }));
    await userEvent.type(symbolField(), '  sol/usdt ');
    expect(symbolField().value).toBe('  SOL/USDT ');

    await userEvent.keyboard('{Enter}');
    expect(update).toHaveBeenCalledWith(4, 'Main', ['BTC/USDT', 'ETH/USDT', 'SOL/USDT']);
    expect(tags(container)).toEqual(['BTC/USDT', 'ETH/USDT', 'SOL/USDT']);
    expect(symbolField().value).toBe('');
    expect(quickChips()).not.toContain('+ SOL/USDT');
  });

  it.each([
    ['a symbol already held', ' btc/usdt', ' BTC/USDT'],
    ['blanks only', '   ', '   '],
  ])('sends nothing for %s and keeps the field', async (_case, typed, kept) => {
    await showPage();
    const update = vi.spyOn(usersApi, 'updateWatchlist');
    await userEvent.type(symbolField(), typed);
    await userEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(update).not.toHaveBeenCalled();
    expect(symbolField().value).toBe(kept);
  });

  it('removes a tag, after which its quick-add chip is offered again', async () => {
    const { container } = await showPage();
    const update = vi
      .spyOn(usersApi, 'updateWatchlist')
      .mockResolvedValue(readWatchlist({ id: 4, name: 'Main', symbols: ['BTC/USDT'] }));
    expect(quickChips()).not.toContain('+ ETH/USDT');

    await userEvent.click(screen.getByRole('button', { name: 'Remove ETH/USDT' }));
    expect(update).toHaveBeenCalledWith(4, 'Main', ['BTC/USDT']);
    expect(tags(container)).toEqual(['BTC/USDT']);
    expect(quickChips()[0]).toBe('+ ETH/USDT');
  });

  it('adds a quick-add symbol with one press', async () => {
    await showPage();
    const update = vi.spyOn(usersApi, 'updateWatchlist').mockResolvedValue(readWatchlist(WATCHLISTS[0]));
    await userEvent.click(screen.getByRole('button', { name: '+ XAU/USD' }));
    expect(update).toHaveBeenCalledWith(4, 'Main', ['BTC/USDT', 'ETH/USDT', 'XAU/USD']);
  });

  it.each([null, 'Saved', {}, { id: '4', name: 'Main', symbols: [] }])(
    'keeps the watchlist shown when the answer is %j',
    async (answer) => {
      const { container } = await showPage();
      vi.spyOn(usersApi, 'updateWatchlist').mockResolvedValue(readWatchlist(answer));
      await userEvent.click(screen.getByRole('button', { name: '+ XAU/USD' }));
      expect(tags(container)).toEqual(['BTC/USDT', 'ETH/USDT']);
      expect(quickChips()).toContain('+ XAU/USD');
    },
  );

  it('keeps the list the service holds when an edit fails, and says the change was not saved', async () => {
    const { container } = await showPage();
    const update = vi
      .spyOn(usersApi, 'updateWatchlist')
      .mockRejectedValueOnce(
        new RequestError('Request failed with status code 422', 422, {
          detail: 'A watchlist holds at most 50 symbols',
        }),
      )
      .mockRejectedValueOnce(new RequestError('Network Error'));
    const before = () => [tags(container), quickChips(), symbolField().value];
    await userEvent.type(symbolField(), 'ada/usdt');
    const shown = before();

    await userEvent.click(screen.getByRole('button', { name: 'Add' }));
    expect(before()).toEqual(shown);
    const stated = () => section('Watchlist').querySelector('.action-failure')!.textContent;
    expect(stated()).toBe('A watchlist holds at most 50 symbols');

    await userEvent.click(screen.getByRole('button', { name: 'Remove BTC/USDT' }));
    expect(before()).toEqual(shown);
    expect(stated()).toBe('Watchlist not changed — the service could not be reached.');

    // The next edit that goes through takes the statement away.
    update.mockResolvedValueOnce(readWatchlist({ id: 4, name: 'Main', symbols: ['ETH/USDT'] }));
    await userEvent.click(screen.getByRole('button', { name: 'Remove BTC/USDT' }));
    expect(tags(container)).toEqual(['ETH/USDT']);
    expect(stated()).toBe('');
  });

  it('sends quick edits one after another, each on the list the one before left', async () => {
    const { container } = await showPage();
    const answers = [
      deferred<Watchlist | undefined>(),
      deferred<Watchlist | undefined>(),
      deferred<Watchlist | undefined>(),
    ];
    const update = vi.spyOn(usersApi, 'updateWatchlist');
    for (const answer of answers) update.mockReturnValueOnce(answer.promise);
    await userEvent.click(screen.getByRole('button', { name: '+ XAU/USD' }));
    await userEvent.click(screen.getByRole('button', { name: '+ SOL/USDT' }));
    await userEvent.click(screen.getByRole('button', { name: 'Remove BTC/USDT' }));
    // Only the first is out; the screen shows what the service holds until it answers.
    expect(update.mock.calls).toEqual([[4, 'Main', ['BTC/USDT', 'ETH/USDT', 'XAU/USD']]]);
    expect(tags(container)).toEqual(['BTC/USDT', 'ETH/USDT']);

    await act(async () =>
      answers[0].resolve(readWatchlist({ id: 4, name: 'Main', symbols: ['BTC/USDT', 'ETH/USDT', 'XAU/USD'] })),
    );
    expect(tags(container)).toEqual(['BTC/USDT', 'ETH/USDT', 'XAU/USD']);
    expect(update.mock.lastCall).toEqual([4, 'Main', ['BTC/USDT', 'ETH/USDT', 'XAU/USD', 'SOL/USDT']]);

    // A failed edit in the middle leaves the next one to go on from the list the service holds.
    await act(async () => answers[1].reject(new RequestError('Network Error')));
    expect(update.mock.lastCall).toEqual([4, 'Main', ['ETH/USDT', 'XAU/USD']]);
    await act(async () => answers[2].resolve(readWatchlist({ id: 4, name: 'Main', symbols: ['ETH/USDT', 'XAU/USD'] })));
    expect(update).toHaveBeenCalledTimes(3);
    expect(tags(container)).toEqual(['ETH/USDT', 'XAU/USD']);
  });

  it('sends nothing for a quick edit that an earlier one already made', async () => {
    const { container } = await showPage();
    const answer = deferred<Watchlist | undefined>();
    const update = vi.spyOn(usersApi, 'updateWatchlist').mockReturnValueOnce(answer.promise);
    await userEvent.click(screen.getByRole('button', { name: '+ XAU/USD' }));
    await userEvent.click(screen.getByRole('button', { name: '+ XAU/USD' }));
    await act(async () =>
      answer.resolve(readWatchlist({ id: 4, name: 'Main', symbols: ['BTC/USDT', 'ETH/USDT', 'XAU/USD'] })),
    );
    expect(update).toHaveBeenCalledTimes(1);
    expect(tags(container)).toEqual(['BTC/USDT', 'ETH/USDT', 'XAU/USD']);
  });

  it('shows only the heading without any watchlist', async () => {
    await showPage(PROFILE, []);
    expect(section('Watchlist').childElementCount).toBe(1);
    expect(screen.queryByPlaceholderText('e.g. SOL/USDT or XAU/USD')).toBeNull();
  });
});

describe('SettingsPage desktop notifications', () => {
  const KEY = rulesKey(42);
  // Found by class: role queries over the whole page are slow.
  const rulesElement = () => document.querySelector<HTMLElement>('.settings-local')!;
  const rulesSection = () => within(rulesElement());
  const stored = () => JSON.parse(localStorage.getItem(KEY) ?? 'null');
  const pressed = () => Array.from(rulesElement().querySelectorAll('[aria-pressed="true"]'), (b) => b.textContent);

  afterEach(() => localStorage.clear());

  it('starts at the rules that notify everything, and keeps what is set for this user only, sending nothing', async () => {
    localStorage.setItem('user_id', '42');
    const { updateProfile } = await showPage();
    expect(rulesSection().getByRole('heading', { level: 3 }).textContent).toBe('Desktop notifications');
    expect(rulesElement().previousElementSibling!.className).toBe('action-failure');
    expect(pressed()).toEqual(['All symbols', 'LONG', 'SHORT', 'NEUTRAL']);
    expect((rulesSection().getByLabelText('Minimum confidence (%)') as HTMLInputElement).value).toBe('0');

    const press = (name: string) => fireEvent.click(rulesSection().getByRole('button', { name }));
    fireEvent.change(rulesSection().getByLabelText('Minimum confidence (%)'), { target: { value: '75.4' } });
    press('Chosen symbols');
    fireEvent.change(rulesSection().getByLabelText('Chosen symbols'), { target: { value: 'eth/usdt, xau/usd' } });
    press('NEUTRAL');
    press('SHORT');
    press('NEUTRAL');

    expect(stored()).toMatchObject({
      minConfidence: 75,
      scope: 'chosen',
      chosen: ['ETH/USDT', 'XAU/USD'],
      directions: ['LONG', 'NEUTRAL'],
    });
    expect(updateProfile).not.toHaveBeenCalled();
    expect(localStorage.getItem(rulesKey(7))).toBeNull();
  });

  it("shows the user's stored rules", async () => {
    localStorage.setItem('user_id', '42');
    localStorage.setItem(
      KEY,
      JSON.stringify({ minConfidence: 75, scope: 'chosen', chosen: ['ETH/USDT', 'XAU/USD'], directions: ['NEUTRAL'] }),
    );
    await showPage();
    expect(pressed()).toEqual(['Chosen symbols', 'NEUTRAL']);
    expect((rulesSection().getByLabelText('Minimum confidence (%)') as HTMLInputElement).value).toBe('75');
    expect((rulesSection().getByLabelText('Chosen symbols') as HTMLInputElement).value).toBe('ETH/USDT, XAU/USD');
  });

  it('knows the watchlist as shown and after each confirmed edit', async () => {
    localStorage.setItem('user_id', '42');
    await showPage();
    fireEvent.click(rulesSection().getByRole('button', { name: 'Watchlist' }));
    rulesSection().getByText('BTC/USDT, ETH/USDT');

    vi.spyOn(usersApi, 'updateWatchlist').mockResolvedValue(
      readWatchlist({ id: 4, name: 'Main', symbols: ['ETH/USDT'] }),
    );
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Remove BTC/USDT' })));
    await rulesSection().findByText('ETH/USDT');
    expect(stored()).toMatchObject({ scope: 'watchlist', watchlist: ['ETH/USDT'] });
  });

  it('mutes for an hour or until tomorrow, says until when, and unmutes by itself or on demand', async () => {
    vi.useFakeTimers({ now: new Date(2024, 2, 1, 14, 5), toFake: ['setTimeout', 'clearTimeout', 'Date'] });
    localStorage.setItem('user_id', '42');
    await showPage();
    fireEvent.click(rulesSection().getByRole('button', { name: 'Mute for 1 hour' }));
    rulesSection().getByText('Muted until 15:05');
    expect(stored().mutedUntil).toBe(new Date(2024, 2, 1, 15, 5).getTime());

    act(() => vi.advanceTimersByTime(3_600_001));
    fireEvent.click(rulesSection().getByRole('button', { name: 'Mute until tomorrow' }));
    rulesSection().getByText('Muted until tomorrow 00:00');
    fireEvent.click(rulesSection().getByRole('button', { name: 'Unmute' }));
    rulesSection().getByRole('button', { name: 'Mute for 1 hour' });
    expect(stored().mutedUntil).toBeUndefined();
  });
});
