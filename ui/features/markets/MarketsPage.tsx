import { AfricanMarketsPanel } from './AfricanMarketsPanel';
import { Boundary } from '../../components/ErrorBoundary';
import { CommoditiesPanel } from './CommoditiesPanel';
import { MacroPanel } from './MacroPanel';
import { NewsPanel } from './NewsPanel';
import { OnchainPanel } from './OnchainPanel';
import { PageSection } from '../../components/PageSection';
import { SmartMoneyPanel } from './SmartMoneyPanel';

// Each panel's title is a second-level heading (under the top bar's page title), drawn as
// the panels' usual h3.
export function MarketsPage() {
  return (
    <div className="page-container">
      <Boundary name="Macro calendar">
        <MacroPanel />
      </Boundary>
      <PageSection>
        <Boundary name="News sentiment">
          <NewsPanel />
        </Boundary>
      </PageSection>
      <PageSection>
        <Boundary name="Smart money tracker">
          <SmartMoneyPanel />
        </Boundary>
      </PageSection>
      <PageSection>
        <Boundary name="On-chain panel">
          <OnchainPanel />
        </Boundary>
      </PageSection>
      <PageSection>
        <Boundary name="African exchanges">
          <AfricanMarketsPanel />
        </Boundary>
      </PageSection>
      <PageSection>
        <Boundary name="Commodities">
          <CommoditiesPanel />
        </Boundary>
      </PageSection>
    </div>
  );
}
