import { AlertsPanel } from './AlertsPanel';
import { Boundary } from '../../components/ErrorBoundary';
import { PageSection } from '../../components/PageSection';
import { SettingsPage } from './SettingsPage';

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
