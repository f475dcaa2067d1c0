import type { Dispatch } from 'react';
import { Field } from './SettingsField';
import type { FormChange, ProfileForm } from './useProfileForm';

const CREDENTIALS = [
  ['apiKey', 'Binance API Key'],
  ['apiSecret', 'Binance API Secret'],
] as const;

export function AutoTradeSettings({ form, change }: { form: ProfileForm; change: Dispatch<FormChange> }) {
  return (
    <>
      <div className="settings-toggle-row">
        <div>
          <strong>Enable Auto-Trade</strong>
          <p className="settings-hint">Automatically place orders on Binance when a strong signal is detected</p>
        </div>
        <label className="toggle">
          <input
            type="checkbox"
            aria-label="Enable Auto-Trade"
            checked={form.autoTrade}
            onChange={(e) => change({ autoTrade: e.target.checked })}
          />
          <span className="toggle-slider" />
        </label>
      </div>
      {form.autoTrade && (
        <>
          <Field
            label="Risk per Trade (%)"
            type="number"
            min="0.1"
            max="10"
            step="0.1"
            value={form.risk}
            onText={(risk) => change({ risk })}
          />
          {CREDENTIALS.map(([field, name]) => (
            <Field
              key={field}
              label={name}
              type="password"
              placeholder={`Your ${name}`}
              value={form[field]}
              onText={(text) => change({ [field]: text })}
            />
          ))}
          <div className="warning-box">⚠️ Enable only "Spot Trading" permission. Never enable withdrawals.</div>
        </>
      )}
    </>
  );
}
