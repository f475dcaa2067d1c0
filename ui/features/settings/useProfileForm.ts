import { useCallback, useState } from 'react';
import { NO_PROFILE, type Profile, type ProfileUpdate } from '../../api/model/account';
import { fractionOfPercent, percentOfFraction } from '../../format/percentFraction';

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

/** The fields as a profile fills them; a profile without them gives their starting values. */
export function formFromProfile({
  telegram_chat_id,
  discord_webhook,
  notification_channels,
  auto_trade_enabled,
  risk_per_trade: risk,
}: Profile): ProfileForm {
  return {
    telegram: telegram_chat_id,
    discord: discord_webhook,
    channels: notification_channels,
    autoTrade: auto_trade_enabled,
    apiKey: '',
    apiSecret: '',
    // Exactly as stored: a rounded figure would be saved back over it.
    risk: risk === undefined ? '2' : percentOfFraction(risk),
  };
}

/** Hidden sections are sent too; empty text fields are left out. */
export const profileUpdate = (form: ProfileForm): ProfileUpdate => ({
  // The field holds per cent, the service a fraction; not a number goes out as null.
  risk_per_trade: fractionOfPercent(form.risk) ?? null,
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

/**
 * The fields, set from the profile; until it has loaded they hold their starting values, and a
 * profile that arrives later (a retried load) sets them afresh.
 */
export function useProfileForm(profile: Profile | undefined) {
  const [held, setHeld] = useState(() => ({ profile, form: formFromProfile(profile ?? NO_PROFILE) }));
  const current = held.profile === profile ? held : { profile, form: formFromProfile(profile ?? NO_PROFILE) };
  if (current !== held) setHeld(current);
  const change = useCallback(
    (fields: FormChange) => setHeld((edited) => ({ ...edited, form: { ...edited.form, ...fields } })),
    [],
  );
  return [current.form, change] as const;
}
