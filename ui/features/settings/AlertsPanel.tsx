import { useEffect, useState } from 'react';
import { alertsApi } from '../../api';
import { asArray, asNumber, asRecord, asString } from '../../api/read';
import { formatLocalDateTime } from '../../format/date';
import { leadingNumber } from '../../format/leadingNumber';
import { grouped } from '../../format/number';
import { SideBadge } from '../../components/SideBadge';
import { useShown } from '../../components/useShown';

type Alert = Record<string, unknown>;

const SYMBOLS = ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'XAU/USD', 'EUR/USD', 'GBP/USD'];

const CONDITIONS = [
  ['ABOVE', 'Above'],
  ['BELOW', 'Below'],
];

// Failures keep what the list and the fields showed; only a failed creation is logged.
const ignore = () => {};

export function AlertsPanel() {
  const [alerts, setAlerts] = useState<Alert[]>([]);
  const [symbol, setSymbol] = useState(SYMBOLS[0]);
  const [condition, setCondition] = useState('ABOVE');
  const [target, setTarget] = useState('');
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);
  const shown = useShown();

  const reload = () =>
    shown.current
      ? alertsApi.list().then((answer) => setAlerts(asArray(answer).flatMap<Alert>((a) => asRecord(a) ?? [])), ignore)
      : undefined;

  useEffect(() => {
    void reload();
  }, []);

  const add = async () => {
    // A number field reads empty while its content is no valid number.
    const price = leadingNumber(target);
    if (!target || price === undefined) return;
    setBusy(true);
    try {
      // An empty note is left out; one of blanks only goes as typed.
      await alertsApi.create(symbol, condition, price, note || undefined);
      setTarget('');
      setNote('');
      await reload();
    } catch (error) {
      console.error('Alert not created:', error);
    } finally {
      setBusy(false);
    }
  };

  // The service decides the new state; the reload shows it.
  const change = (request: Promise<unknown>) => request.then(reload, ignore);

  return (
    <div className="alerts-panel">
      <h3 aria-level={2}>Price Alerts</h3>
      <p className="settings-desc">
        Reçois une notification quand un symbole atteint ton prix cible. Vérifié toutes les 5 minutes.
      </p>
      <div className="alert-create">
        <select
          className="settings-input"
          style={{ width: 130 }}
          aria-label="Alert symbol"
          value={symbol}
          onChange={(e) => setSymbol(e.target.value)}
        >
          {SYMBOLS.map((s) => (
            <option key={s}>{s}</option>
          ))}
        </select>
        <select
          className="settings-input"
          style={{ width: 100 }}
          aria-label="Alert condition"
          value={condition}
          onChange={(e) => setCondition(e.target.value)}
        >
          {CONDITIONS.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
        <input
          className="settings-input"
          style={{ flex: 1 }}
          type="number"
          placeholder="Target price"
          value={target}
          onChange={(e) => setTarget(e.target.value)}
        />
        <input
          className="settings-input"
          style={{ flex: 1 }}
          placeholder="Note (optional)"
          value={note}
          onChange={(e) => setNote(e.target.value)}
        />
        <button type="button" className="add-btn" disabled={busy} onClick={add}>
          {busy ? '...' : 'Add'}
        </button>
      </div>
      <div className="alert-list">
        {alerts.length === 0 ? (
          <p className="empty-hint">No alerts yet.</p>
        ) : (
          alerts.map((alert, index) => {
            const id = asNumber(alert.id) ?? asString(alert.id);
            return (
              <AlertRow
                key={id ?? `#${index}`}
                alert={alert}
                onToggle={id === undefined ? undefined : () => change(alertsApi.toggle(id))}
                onDelete={id === undefined ? undefined : () => change(alertsApi.delete(id))}
              />
            );
          })
        )}
      </div>
    </div>
  );
}

interface AlertRowProps {
  alert: Alert;
  /** Absent for a record without an id, which the service could not address. */
  onToggle?: () => void;
  onDelete?: () => void;
}

function AlertRow({ alert, onToggle, onDelete }: AlertRowProps) {
  const triggered = alert.triggered === true;
  const active = alert.is_active === true;
  const price = asNumber(alert.target_price);
  const note = asString(alert.note);
  const [rowClass, statusClass, status] = triggered
    ? ['alert-row triggered', 'alert-triggered', `✓ Triggered ${formatLocalDateTime(alert.triggered_at) ?? ''}`]
    : active
      ? ['alert-row', 'alert-active on', 'Active']
      : ['alert-row inactive', 'alert-active off', 'Paused'];

  return (
    <div className={rowClass}>
      <div className="alert-info">
        <span className="sm-symbol">{asString(alert.symbol)}</span>
        <SideBadge value={alert.condition} long="ABOVE" />
        <span className="alert-price">{price === undefined ? '—' : '$' + grouped(price)}</span>
        {note && <span className="alert-note">{note}</span>}
      </div>
      <span className={`alert-status ${statusClass}`}>{status}</span>
      <div className="alert-actions">
        {!triggered && (
          <button type="button" className="quick-chip" disabled={!onToggle} onClick={onToggle}>
            {active ? 'Pause' : 'Resume'}
          </button>
        )}
        <button type="button" className="symbol-remove" disabled={!onDelete} onClick={onDelete}>
          ✕
        </button>
      </div>
    </div>
  );
}
