import { useState } from 'react';
import { alertsApi } from '../../api';
import type { PriceAlert } from '../../api/model/account';
import { PanelState } from '../../components/PanelState';
import { useAction } from '../../components/useAction';
import { useRequest } from '../../components/useRequest';
import { useShown } from '../../components/useShown';
import { AlertForm } from './AlertForm';
import { AlertRow } from './AlertRow';
import './alerts.css';

type Id = NonNullable<PriceAlert['id']>;

const NO_ALERTS = <p className="empty-hint">No alerts yet.</p>;

export function AlertsPanel() {
  const shown = useShown();
  // A failed reload keeps the list shown and says from when it is.
  const alerts = useRequest(alertsApi.list, { isEmpty: (list) => list.length === 0 });
  // An answer that arrives after the panel was left asks for nothing more.
  const reloadIfShown = async () => {
    if (shown.current) await alerts.reload();
  };
  // The service decides the new state and the reload shows it; a failed change is said on its row.
  const [changedId, setChangedId] = useState<Id>();
  const change = useAction(
    async (send: () => Promise<void>) => {
      await send();
      await reloadIfShown();
    },
    { failed: 'Not changed' },
  );
  const changeOf = (id: Id, send: () => Promise<void>) => () => {
    setChangedId(id);
    void change.run(send);
  };

  return (
    <div className="alerts-panel">
      <h3 className="alerts-title" aria-level={2}>
        Price Alerts
      </h3>
      <p className="settings-desc">
        Reçois une notification quand un symbole atteint ton prix cible. Vérifié toutes les 5 minutes.
      </p>
      <AlertForm onCreate={alertsApi.create} onCreated={reloadIfShown} />
      <div className="alert-list">
        <PanelState request={alerts} loading="Loading alerts..." empty={NO_ALERTS}>
          {(list) =>
            list.map((alert, index) => {
              const { id } = alert;
              return (
                <AlertRow
                  key={id ?? `#${index}`}
                  alert={alert}
                  failure={id !== undefined && id === changedId ? change.failure : undefined}
                  onToggle={id === undefined ? undefined : changeOf(id, () => alertsApi.toggle(id))}
                  onDelete={id === undefined ? undefined : changeOf(id, () => alertsApi.delete(id))}
                />
              );
            })
          }
        </PanelState>
      </div>
    </div>
  );
}
