import { Boundary } from '../ErrorBoundary';
import { PageSection } from '../PageSection';

// The frame already hands over its shared-data reload, for SettingsPage's onRefreshData.
export function SettingsAlertsPage(_shared: { onRefreshData: () => void }) {
  return (
    <div className="page-container">
      <Boundary name="Account settings">{/* SettingsPage */}</Boundary>
      <PageSection>
        <Boundary name="Price alerts">{/* AlertsPanel */}</Boundary>
      </PageSection>
    </div>
  );
}
