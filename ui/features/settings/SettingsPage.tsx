import { useEffect, useId, useRef, useState, type InputHTMLAttributes, type ReactNode } from 'react';
import { usersApi } from '../../api';
import { asArray, asBoolean, asNumber, asRecord, asString } from '../../api/read';
import { formatConfidence } from '../../format/number';
import { AnalysisTrigger } from './AnalysisTrigger';
import { WatchlistEditor } from './WatchlistEditor';

const SAVED_FOR_MS = 2000;

const CHANNELS = [
  ['telegram', '✈️ Telegram'],
  ['discord', '🎮 Discord'],
  ['email', '📧 Email'],
] as const;

/** The risk field holds per cent; the service keeps a fraction. Not a number goes out as null. */
function riskFraction(text: string): number | null {
  const fraction = parseFloat(text) / 100;
  return Number.isFinite(fraction) ? fraction : null;
}

export function SettingsPage({ onRefreshData }: { onRefreshData: () => void }) {
  const [loading, setLoading] = useState(true);
  const [profile, setProfile] = useState<Record<string, unknown>>();
  const [watchlists, setWatchlists] = useState<unknown[]>([]);
  const [telegram, setTelegram] = useState('');
  const [discord, setDiscord] = useState('');
  const [channels, setChannels] = useState<string[]>([]);
  const [autoTrade, setAutoTrade] = useState(false);
  // The exchange credentials live only in their fields: never loaded, never stored elsewhere.
  const [apiKey, setApiKey] = useState('');
  const [apiSecret, setApiSecret] = useState('');
  const [risk, setRisk] = useState('2');
  const [saving, setSaving] = useState(false);
  const [saved, setSaved] = useState(false);
  const savedTimer = useRef<ReturnType<typeof setTimeout>>();

  // The "saved" mark must not outlive the page, nor an earlier save cut a later one short.
  useEffect(() => () => clearTimeout(savedTimer.current), []);

  useEffect(() => {
    Promise.all([usersApi.getProfile(), usersApi.getWatchlists()])
      .then(([answer, lists]) => {
        const loaded = asRecord(answer);
        const riskPerTrade = asNumber(loaded?.risk_per_trade);
        setProfile(loaded);
        setWatchlists(asArray(lists));
        setTelegram(asString(loaded?.telegram_chat_id) ?? '');
        setDiscord(asString(loaded?.discord_webhook) ?? '');
        setChannels(asArray(loaded?.notification_channels).filter((c): c is string => typeof c === 'string'));
        setAutoTrade(asBoolean(loaded?.auto_trade_enabled) ?? false);
        // Whole per cent, halves upward, as confidences are shown.
        if (riskPerTrade !== undefined) setRisk(formatConfidence(riskPerTrade));
      })
      // A request error prints as status and message only.
      .catch((error) => console.error('Settings load failed:', error))
      .finally(() => setLoading(false));
  }, []);

  const toggleChannel = (channel: string) =>
    setChannels((current) =>
      current.includes(channel) ? current.filter((c) => c !== channel) : [...current, channel],
    );

  const save = async () => {
    setSaving(true);
    try {
      // Hidden sections are sent too; empty text fields are left out.
      await usersApi.updateProfile({
        risk_per_trade: riskFraction(risk),
        notification_channels: channels,
        telegram_chat_id: telegram || undefined,
        discord_webhook: discord || undefined,
        auto_trade_enabled: autoTrade,
        binance_api_key: apiKey || undefined,
        binance_api_secret: apiSecret || undefined,
      });
      setSaved(true);
      clearTimeout(savedTimer.current);
      savedTimer.current = setTimeout(() => setSaved(false), SAVED_FOR_MS);
    } catch (error) {
      // The error, never the body: that carries the exchange credentials.
      console.error('Settings save failed:', error);
    } finally {
      setSaving(false);
    }
  };

  if (loading) return <div className="settings-loading">Loading settings...</div>;

  const email = asString(profile?.email) ?? '';

  return (
    <div className="settings-page">
      <div className="settings-header">
        <h2>Settings</h2>
        <div className="settings-user">
          <strong>{asString(profile?.username)}</strong>
          <span className="settings-email">{email}</span>
        </div>
      </div>

      <Section title="Signal Analysis">
        <AnalysisTrigger onRefreshData={onRefreshData} />
      </Section>

      <Section title="Notifications">
        <div className="notif-chips">
          {CHANNELS.map(([channel, label]) => (
            <button
              key={channel}
              type="button"
              className={channels.includes(channel) ? 'notif-chip active' : 'notif-chip'}
              aria-pressed={channels.includes(channel)}
              onClick={() => toggleChannel(channel)}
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
            onText={setTelegram}
          />
        )}
        {channels.includes('discord') && (
          <Field
            label="Discord Webhook URL"
            placeholder="https://discord.com/api/webhooks/..."
            value={discord}
            onText={setDiscord}
          />
        )}
        {channels.includes('email') && (
          <Field label="Email (from your account)" className="settings-input disabled" value={email} disabled />
        )}
      </Section>

      <Section title="Auto-Trading (Binance)">
        <div className="settings-toggle-row">
          <div>
            <strong>Enable Auto-Trade</strong>
            <p className="settings-hint">Automatically place orders on Binance when a strong signal is detected</p>
          </div>
          <label className="toggle">
            <input
              type="checkbox"
              aria-label="Enable Auto-Trade"
              checked={autoTrade}
              onChange={(e) => setAutoTrade(e.target.checked)}
            />
            <span className="toggle-slider" />
          </label>
        </div>
        {autoTrade && (
          <>
            <Field
              label="Risk per Trade (%)"
              type="number"
              min="0.1"
              max="10"
              step="0.1"
              value={risk}
              onText={setRisk}
            />
            <Field
              label="Binance API Key"
              type="password"
              placeholder="Your Binance API Key"
              value={apiKey}
              onText={setApiKey}
            />
            <Field
              label="Binance API Secret"
              type="password"
              placeholder="Your Binance API Secret"
              value={apiSecret}
              onText={setApiSecret}
            />
            <div className="warning-box">⚠️ Enable only "Spot Trading" permission. Never enable withdrawals.</div>
          </>
        )}
      </Section>

      <Section title="Watchlist">
        <WatchlistEditor watchlists={watchlists} onWatchlistsChange={setWatchlists} />
      </Section>

      <button type="button" className="save-btn" aria-live="polite" disabled={saving} onClick={save}>
        {saving ? 'Saving...' : saved ? '✓ Saved!' : 'Save Settings'}
      </button>
    </div>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div className="settings-section">
      <h3>{title}</h3>
      {children}
    </div>
  );
}

type FieldProps = { label: string; onText?: (text: string) => void } & InputHTMLAttributes<HTMLInputElement>;

function Field({ label, onText, ...input }: FieldProps) {
  const id = useId();
  return (
    <div className="settings-field">
      <label htmlFor={id}>{label}</label>
      <input id={id} className="settings-input" onChange={(e) => onText?.(e.target.value)} {...input} />
    </div>
  );
}
