import { useReducer } from 'react';
import type { Profile, ProfileUpdate } from '../../api/model/account';
import { formatConfidence } from '../../format/number';

export type ProfileForm = {
  telegram: string;
  discord: string;
  channels: string[];
  autoTrade: boolean;
  // The exchange credentials live only in their fields: never loaded, never stored elsewhere.
  apiKey: string;
  apiSecret: string;
  /** Per cent, as typed. */
  risk: string;
};

type TextField = 'telegram' | 'discord' | 'apiKey' | 'apiSecret' | 'risk';

export type FormChange =
  | { kind: 'text'; field: TextField; text: string }
  | { kind: 'channel'; channel: string }
  | { kind: 'autoTrade'; on: boolean };

/** The fields as a profile fills them; without one (a failed load) they hold their starting values. */
export function formFromProfile(profile: Profile | undefined): ProfileForm {
  const risk = profile?.riskPerTrade;
  return {
    telegram: profile?.telegramChatId ?? '',
    discord: profile?.discordWebhook ?? '',
    channels: profile?.notificationChannels ?? [],
    autoTrade: profile?.autoTradeEnabled ?? false,
    apiKey: '',
    apiSecret: '',
    // Whole per cent, halves upward, as confidences are shown.
    risk: risk === undefined ? '2' : formatConfidence(risk),
  };
}

/** The risk field holds per cent; the service keeps a fraction. Not a number goes out as null. */
function riskFraction(text: string): number | null {
  const fraction = parseFloat(text) / 100;
  return Number.isFinite(fraction) ? fraction : null;
}

/** Hidden sections are sent too; empty text fields are left out. */
export const profileUpdate = (form: ProfileForm): ProfileUpdate => ({
  risk_per_trade: riskFraction(form.risk),
  notification_channels: form.channels,
  telegram_chat_id: form.telegram || undefined,
  discord_webhook: form.discord || undefined,
  auto_trade_enabled: form.autoTrade,
  binance_api_key: form.apiKey || undefined,
  binance_api_secret: form.apiSecret || undefined,
});

/** A channel chosen again goes to the end of the list. */
export function changeForm(form: ProfileForm, change: FormChange): ProfileForm {
  switch (change.kind) {
    case 'text':
      return { ...form, [change.field]: change.text };
    case 'autoTrade':
      return { ...form, autoTrade: change.on };
    case 'channel': {
      const { channels } = form;
      const { channel } = change;
      return {
        ...form,
        channels: channels.includes(channel) ? channels.filter((c) => c !== channel) : [...channels, channel],
      };
    }
  }
}

export const useProfileForm = (profile: Profile | undefined) => useReducer(changeForm, profile, formFromProfile);
