import type { Dispatch } from 'react';
import { Field } from './SettingsField';
import { toggled, type FormChange, type ProfileForm } from './useProfileForm';

const CHANNELS = [
  ['telegram', '✈️ Telegram'],
  ['discord', '🎮 Discord'],
  ['email', '📧 Email'],
] as const;

interface NotificationSettingsProps {
  form: ProfileForm;
  email: string;
  change: Dispatch<FormChange>;
}

export function NotificationSettings({
  form: { channels, telegram, discord },
  email,
  change,
}: NotificationSettingsProps) {
  return (
    <>
      <div className="notif-chips">
        {CHANNELS.map(([channel, label]) => (
          <button
            key={channel}
            type="button"
            className={channels.includes(channel) ? 'notif-chip active' : 'notif-chip'}
            aria-pressed={channels.includes(channel)}
            onClick={() => change({ channels: toggled(channels, channel) })}
          >
            {label}
          </button>
        ))}
      </div>
      {channels.includes('telegram') && (
        <Field
          label="Telegram Chat ID"
          placeholder="e.g. 123456789 — get it from @userinfobot"
          value={telegram}
          onText={(telegram) => change({ telegram })}
        />
      )}
      {channels.includes('discord') && (
        <Field
          label="Discord Webhook URL"
          placeholder="https://discord.com/api/webhooks/..."
          value={discord}
          onText={(discord) => change({ discord })}
        />
      )}
      {channels.includes('email') && (
        <Field label="Email (from your account)" className="settings-input disabled" value={email} disabled />
      )}
    </>
  );
}
