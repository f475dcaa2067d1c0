import type { Dispatch } from 'react';
import { Field } from './SettingsField';
import type { FormChange, ProfileForm } from './useProfileForm';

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
          <Field
            label="Binance API Key"
            type="password"
            placeholder="Your Binance API Key"
            value={form.apiKey}
            onText={(apiKey) => change({ apiKey })}
          />
          <Field
            label="Binance API Secret"
            type="password"
            placeholder="Your Binance API Secret"
            value={form.apiSecret}
            onText={(apiSecret) => change({ apiSecret })}
          />
          <div className="warning-box">⚠️ Enable only "Spot Trading" permission. Never enable withdrawals.</div>
        </>
      )}
    </>
  );
}
