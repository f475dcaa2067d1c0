import { useRef } from 'react';
import { alertsApi } from '../../api';
import type { PriceAlert } from '../../api/model/account';
import { useAction } from '../../components/useAction';
import { useRequest } from '../../components/useRequest';
import { useShown } from '../../components/useShown';
import { AlertForm } from './AlertForm';
import { AlertRow } from './AlertRow';

export function AlertsPanel() {
  const shown = useShown();
  // A failed list answer keeps what is shown: nothing at first, the last list after a change.
  const lastList = useRef<PriceAlert[]>([]);
  const { state, reload } = useRequest(
    () =>
      alertsApi.list().then(
        (list) => (lastList.current = list),
        () => lastList.current,
      ),
    { isEmpty: (list) => list.length === 0 },
  );
  // An answer that arrives after the panel was left asks for nothing more.
  const reloadIfShown = async () => {
    if (shown.current) await reload();
  };
  // The service decides the new state and the reload shows it; a failed change leaves the list as it is.
  const change = useAction(async (send: () => Promise<void>) => {
    await send();
    await reloadIfShown();
  }, 'ignore');

  return (
    <div className="alerts-panel">
      <h3 aria-level={2}>Price Alerts</h3>
      <p className="settings-desc">
        Reçois une notification quand un symbole atteint ton prix cible. Vérifié toutes les 5 minutes.
      </p>
      <AlertForm onCreate={alertsApi.create} onCreated={reloadIfShown} />
      <div className="alert-list">
        {/* Until the first answer the list reads as empty too. */}
        {state.kind !== 'loaded' ? (
          <p className="empty-hint">No alerts yet.</p>
        ) : (
          state.data.map((alert, index) => {
            const { id } = alert;
            return (
              <AlertRow
                key={id ?? `#${index}`}
                alert={alert}
                onToggle={id === undefined ? undefined : () => change.run(() => alertsApi.toggle(id))}
                onDelete={id === undefined ? undefined : () => change.run(() => alertsApi.delete(id))}
              />
            );
          })
        )}
      </div>
    </div>
  );
}
