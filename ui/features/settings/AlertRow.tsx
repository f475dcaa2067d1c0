import type { PriceAlert } from '../../api/model/account';
import { ActionFailure } from '../../components/ActionFailure';
import { SideBadge } from '../../components/SideBadge';
import { formatLocalDateTime } from '../../format/date';
import { grouped } from '../../format/number';

interface AlertRowProps {
  alert: PriceAlert;
  /** Absent for a record without an id, which the service could not address. */
  onToggle?: () => void;
  onDelete?: () => void;
  /** Why the last pause, resume or delete of this alert failed. */
  failure?: string;
}

export function AlertRow({ alert, onToggle, onDelete, failure }: AlertRowProps) {
  const { triggered, active, target_price: targetPrice, note } = alert;
  const [rowClass, statusClass, status] = triggered
    ? ['alert-row triggered', 'alert-triggered', `✓ Triggered ${formatLocalDateTime(alert.triggered_at) ?? ''}`]
    : active
      ? ['alert-row', 'alert-active on', 'Active']
      : ['alert-row inactive', 'alert-active off', 'Paused'];

  return (
    <div className={rowClass}>
      <div className="alert-info">
        <span className="sm-symbol">{alert.symbol}</span>
        <SideBadge value={alert.condition} long="ABOVE" />
        <span className="alert-price">{targetPrice === undefined ? '—' : '$' + grouped(targetPrice)}</span>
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
      <ActionFailure message={failure} />
    </div>
  );
}
