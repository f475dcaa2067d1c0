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

/** Fields to set; the rest keep their values. */
export type FormChange = Partial<ProfileForm>;

/** The fields as a profile fills them; an empty profile (a failed load) gives their starting values. */
export function formFromProfile({
  telegramChatId,
  discordWebhook,
  notificationChannels,
  autoTradeEnabled,
  riskPerTrade: risk,
}: Profile): ProfileForm {
  return {
    telegram: telegramChatId,
    discord: discordWebhook,
    channels: notificationChannels,
    autoTrade: autoTradeEnabled,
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
export const toggled = (channels: string[], channel: string) =>
  channels.includes(channel) ? channels.filter((c) => c !== channel) : [...channels, channel];

const changeForm = (form: ProfileForm, change: FormChange): ProfileForm => ({ ...form, ...change });

export const useProfileForm = (profile: Profile) => useReducer(changeForm, profile, formFromProfile);
