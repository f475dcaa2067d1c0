import { describe, expect, it } from 'vitest';
import { readAlerts, readAnalysisRun, readFirstWatchlist, readIdentity, readProfile, readWatchlist } from './account';

const NO_PROFILE = {
  username: '',
  email: '',
  telegram_chat_id: '',
  discord_webhook: '',
  notification_channels: [],
  auto_trade_enabled: false,
  risk_per_trade: undefined,
};

describe('readIdentity', () => {
  it.each([
    [
      'a full answer',
      { access_token: 't-1', token_type: 'bearer', user_id: 42, username: 'ana' },
      { access_token: 't-1', user_id: '42', username: 'ana' },
    ],
    [
      'a text user number',
      { access_token: 't', user_id: '42abc' },
      { access_token: 't', user_id: '42abc', username: '' },
    ],
    ['nulls', { access_token: null, user_id: null, username: null }, { access_token: '', user_id: '', username: '' }],
    ['no object', 'signed in', { access_token: '', user_id: '', username: '' }],
    [
      'other types, as their text',
      { access_token: 7, user_id: true, username: 0 },
      { access_token: '7', user_id: 'true', username: '0' },
    ],
  ])('reads %s', (_case, answer, identity) => {
    expect(readIdentity(answer)).toStrictEqual(identity);
  });
});

describe('readProfile', () => {
  it('reads every field of a full profile and never the exchange credentials', () => {
    expect(
      readProfile({
        username: 'trader',
        email: 'trader@example.com',
        telegram_chat_id: '123',
        discord_webhook: 'https://discord.com/api/webhooks/1/x',
        notification_channels: ['telegram', 'email'],
        auto_trade_enabled: true,
        risk_per_trade: 0.015,
        binance_api_key: 'stored-key',
        binance_api_secret: 'stored-secret',
      }),
    ).toEqual({
      username: 'trader',
      email: 'trader@example.com',
      telegram_chat_id: '123',
      discord_webhook: 'https://discord.com/api/webhooks/1/x',
      notification_channels: ['telegram', 'email'],
      auto_trade_enabled: true,
      risk_per_trade: 0.015,
    });
  });

  it.each([
    ['nothing', undefined],
    ['null', null],
    ['text', 'me'],
    ['an array', [{ username: 'trader' }]],
    ['an empty record', {}],
    ['nulls', { username: null, email: null, telegram_chat_id: null, risk_per_trade: null }],
    [
      'mistyped fields',
      {
        username: 5,
        email: ['a@b.c'],
        telegram_chat_id: 7,
        discord_webhook: {},
        notification_channels: 'telegram',
        auto_trade_enabled: 'yes',
        risk_per_trade: '0.05',
      },
    ],
  ])('reads %s as an empty profile', (_case, answer) => {
    expect(readProfile(answer)).toEqual(NO_PROFILE);
  });

  it.each([
    [
      ['telegram', 3, null, 'email', ['discord']],
      ['telegram', 'email'],
    ],
    [{ 0: 'telegram' }, []],
  ])('keeps only the text channels of %j', (channels, read) => {
    expect(readProfile({ notification_channels: channels }).notification_channels).toEqual(read);
  });

  it.each([
    [0.02, 0.02],
    [-0, -0],
    [0, 0],
    [Infinity, undefined],
    [NaN, undefined],
  ])('reads a risk of %s as %s', (risk, read) => {
    expect(readProfile({ risk_per_trade: risk }).risk_per_trade).toBe(read);
  });
});

describe('readWatchlist', () => {
  it.each([
    [
      { id: 4, name: 'Main', symbols: ['BTC/USDT', 7, null, 'XAU/USD'] },
      { id: 4, name: 'Main', symbols: ['BTC/USDT', 'XAU/USD'] },
    ],
    [
      { id: 'w-1', symbols: 'BTC/USDT' },
      { id: 'w-1', name: undefined, symbols: [] },
    ],
    [
      { id: 0, name: 3 },
      { id: 0, name: undefined, symbols: [] },
    ],
    [
      { id: -0, name: 'Main', symbols: [] },
      { id: -0, name: 'Main', symbols: [] },
    ],
    [{ id: null, name: 'Main', symbols: [] }, undefined],
    [{ id: true, name: 'Main' }, undefined],
    [{ name: 'Main', symbols: ['BTC/USDT'] }, undefined],
    [[{ id: 4 }], undefined],
    [null, undefined],
    ['Saved', undefined],
  ])('reads %j as %j', (answer, read) => {
    expect(readWatchlist(answer)).toEqual(read);
  });

  it.each([
    ['the first of several', [{ id: 4, name: 'Main', symbols: [] }, { id: 9 }], { id: 4, name: 'Main', symbols: [] }],
    ['none before a readable second', [null, { id: 9, symbols: [] }], undefined],
    ['none without an id on the first', [{ name: 'Main' }, { id: 9 }], undefined],
    ['none from an empty list', [], undefined],
    ['none from a single record', { id: 4, symbols: [] }, undefined],
  ])('takes %s', (_case, answer, read) => {
    expect(readFirstWatchlist(answer)).toEqual(read);
  });
});

describe('readAlerts', () => {
  it('reads every field of an alert', () => {
    expect(
      readAlerts([
        {
          id: 3,
          symbol: 'XAU/USD',
          condition: 'ABOVE',
          target_price: 2400.5,
          note: 'gold',
          is_active: true,
          triggered: true,
          triggered_at: '2025-03-07T09:30:00',
        },
      ]),
    ).toEqual([
      {
        id: 3,
        symbol: 'XAU/USD',
        condition: 'ABOVE',
        target_price: 2400.5,
        note: 'gold',
        active: true,
        triggered: true,
        triggered_at: '2025-03-07T09:30:00',
      },
    ]);
  });

  it.each([
    ['nothing', undefined, []],
    ['a record', { detail: 'oops' }, []],
    ['text', '[]', []],
    ['entries that are no record', [null, 3, 'x', [{ id: 1 }]], []],
  ])('reads %s as no alerts', (_case, answer, read) => {
    expect(readAlerts(answer)).toEqual(read);
  });

  it.each([
    ['an empty record', {}],
    [
      'mistyped fields',
      {
        id: null,
        symbol: 5,
        condition: ['ABOVE'],
        target_price: '65000',
        note: 3,
        is_active: 'true',
        triggered: 1,
        triggered_at: 20250307,
      },
    ],
  ])('reads %s as an inactive alert without an id or any value', (_case, entry) => {
    expect(readAlerts([entry])).toEqual([
      {
        id: undefined,
        symbol: undefined,
        condition: undefined,
        target_price: undefined,
        note: undefined,
        active: false,
        triggered: false,
        triggered_at: undefined,
      },
    ]);
  });

  it.each([
    [7, 7],
    ['a-1', 'a-1'],
    [-0, -0],
    [Infinity, undefined],
  ])('reads an id of %j as %j', (id, read) => {
    expect(readAlerts([{ id }])[0].id).toBe(read);
  });
});

describe('readAnalysisRun', () => {
  it.each([
    [
      { message: 'Analysis complete: 3 signals', signals_generated: 3 },
      { message: 'Analysis complete: 3 signals', signals_generated: 3 },
    ],
    [
      { message: 'odd', signals_generated: -2 },
      { message: 'odd', signals_generated: -2 },
    ],
    [
      { message: 5, signals_generated: '3' },
      { message: '', signals_generated: 0 },
    ],
    [
      { message: null, signals_generated: null },
      { message: '', signals_generated: 0 },
    ],
    [{}, { message: '', signals_generated: 0 }],
    ['done', { message: '', signals_generated: 0 }],
    [[{ message: 'x' }], { message: '', signals_generated: 0 }],
    [null, { message: '', signals_generated: 0 }],
  ])('reads %j as %j', (answer, read) => {
    expect(readAnalysisRun(answer)).toEqual(read);
  });
});
