import type { Dispatch } from 'react';
import { Field } from './SettingsField';
import type { FormChange, ProfileForm } from './useProfileForm';

export function AutoTradeSettings({ form, change }: { form: ProfileForm; change: Dispatch<FormChange> }) {
  const text = (field: 'risk' | 'apiKey' | 'apiSecret') => (text: string) => change({ kind: 'text', field, text });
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
            onChange={(e) => change({ kind: 'autoTrade', on: e.target.checked })}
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
            onText={text('risk')}
          />
          <Field
            label="Binance API Key"
            type="password"
            placeholder="Your Binance API Key"
            value={form.apiKey}
            onText={text('apiKey')}
          />
          <Field
            label="Binance API Secret"
            type="password"
            placeholder="Your Binance API Secret"
            value={form.apiSecret}
            onText={text('apiSecret')}
          />
          <div className="warning-box">⚠️ Enable only "Spot Trading" permission. Never enable withdrawals.</div>
        </>
      )}
    </>
  );
}
