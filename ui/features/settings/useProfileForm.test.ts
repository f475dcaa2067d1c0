import { describe, expect, it } from 'vitest';
import { NO_PROFILE, readProfile } from '../../api/model/account';
import { formFromProfile, profileUpdate, toggled, type ProfileForm } from './useProfileForm';

const STARTING: ProfileForm = {
  telegram: '',
  discord: '',
  channels: [],
  autoTrade: false,
  apiKey: '',
  apiSecret: '',
  risk: '2',
};

describe('formFromProfile', () => {
  it('fills the fields from a profile, leaving the exchange credentials empty', () => {
    const profile = readProfile({
      telegram_chat_id: '123',
      discord_webhook: 'https://discord.com/api/webhooks/1/x',
      notification_channels: ['discord', 'telegram'],
      auto_trade_enabled: true,
      risk_per_trade: 0.015,
      binance_api_key: 'stored-key',
    });
    expect(formFromProfile(profile)).toEqual({
      telegram: '123',
      discord: 'https://discord.com/api/webhooks/1/x',
      channels: ['discord', 'telegram'],
      autoTrade: true,
      apiKey: '',
      apiSecret: '',
      risk: '1.5',
    });
  });

  it.each([
    ['the profile of no answer', NO_PROFILE],
    ['an empty profile', readProfile({})],
  ])('starts from the defaults with %s', (_case, profile) => {
    expect(formFromProfile(profile)).toEqual(STARTING);
  });

  it.each([
    [0.02, '2'],
    // exactly as stored, or a save would store the rounded figure
    [0.015, '1.5'],
    [0.005, '0.5'],
    [0.004, '0.4'],
    [0.1249, '12.49'],
    [0.29, '29'],
    [0.25, '25'],
    [-0, '0'],
    [0, '0'],
    [undefined, '2'],
  ])('shows a stored risk of %s as %s per cent', (riskPerTrade, risk) => {
    expect(formFromProfile({ ...readProfile({}), risk_per_trade: riskPerTrade }).risk).toBe(risk);
  });
});

describe('profileUpdate', () => {
  it('sends every member in this order', () => {
    const form = {
      telegram: '1',
      discord: 'd',
      channels: ['email'],
      autoTrade: true,
      apiKey: 'k',
      apiSecret: 's',
      risk: '1.5',
    };
    expect(JSON.stringify(profileUpdate(form))).toBe(
      '{"risk_per_trade":0.015,"notification_channels":["email"],"telegram_chat_id":"1","discord_webhook":"d",' +
        '"auto_trade_enabled":true,"binance_api_key":"k","binance_api_secret":"s"}',
    );
  });

  it('leaves out the empty text fields', () => {
    expect(JSON.stringify(profileUpdate(STARTING))).toBe(
      '{"risk_per_trade":0.02,"notification_channels":[],"auto_trade_enabled":false}',
    );
  });

  it.each([
    ['2', 0.02],
    ['1.5', 0.015],
    ['0.7', 0.007],
    ['1.25', 0.0125],
    ['25', 0.25],
    ['-2', -0.02],
    ['1e1', 0.1],
    ['3abc', 0.03],
    ['', null],
    ['abc', null],
    ['Infinity', null],
  ])('sends a risk typed as %j as %s', (risk, sent) => {
    expect(profileUpdate({ ...STARTING, risk }).risk_per_trade).toBe(sent);
  });
});

describe('toggled', () => {
  it.each([
    [['telegram'], 'email', ['telegram', 'email']],
    [['telegram', 'email'], 'telegram', ['email']],
    [['email'], 'telegram', ['email', 'telegram']],
    [[], 'discord', ['discord']],
  ])('with channels %j, choosing %s gives %j', (channels, channel, next) => {
    expect(toggled(channels, channel)).toEqual(next);
  });
});
