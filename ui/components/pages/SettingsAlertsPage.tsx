import { AlertsPanel } from '../AlertsPanel';
import { Boundary } from '../ErrorBoundary';
import { PageSection } from '../PageSection';
import { SettingsPage } from '../SettingsPage';

export function SettingsAlertsPage({ onRefreshData }: { onRefreshData: () => void }) {
  return (
    <div className="page-container">
      <Boundary name="Account settings">
        <SettingsPage onRefreshData={onRefreshData} />
      </Boundary>
      <PageSection>
        <Boundary name="Price alerts">
          <AlertsPanel />
        </Boundary>
      </PageSection>
    </div>
  );
}
