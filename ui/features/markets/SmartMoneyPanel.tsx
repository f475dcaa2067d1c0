import { type ReactNode, useState } from 'react';
import { analyticsApi } from '../../api';
import type { SmartMoney } from '../../api/model/markets';
import { PanelState } from '../../components/PanelState';
import { SectionHeader } from '../../components/SectionHeader';
import { TabList } from '../../components/TabList';
import { useRequest } from '../../components/useRequest';
import { formatTimeOfDay } from '../../format/date';
import { AlignmentSection } from './smart-money/AlignmentSection';
import { CotSection } from './smart-money/CotSection';
import { FundsSection } from './smart-money/FundsSection';
import { WhaleSection } from './smart-money/WhaleSection';
import './smartMoney.css';

const TABS = [
  ['cot', '📊 COT Positioning', (data: SmartMoney) => <CotSection rows={data.cot} />],
  ['funds', '🏛 Top Funds 13F', (data: SmartMoney) => <FundsSection funds={data.top_funds} />],
  ['whale', '🐋 Whale Sentiment', (data: SmartMoney) => <WhaleSection whale={data.whale} />],
  ['alignment', '🎯 AI Alignment', (data: SmartMoney) => <AlignmentSection cards={data.alignment} />],
] as const satisfies readonly (readonly [string, string, (data: SmartMoney) => ReactNode])[];

type TabId = (typeof TABS)[number][0];

export function SmartMoneyPanel() {
  const request = useRequest(analyticsApi.getSmartMoney, { remember: 'smart-money' });
  return (
    <PanelState
      request={request}
      loading="Loading smart money data — fetching CFTC, SEC EDGAR, Coinglass..."
      frame={(failure) => <SmartMoneyFrame>{failure}</SmartMoneyFrame>}
    >
      {/* An answer that is no object draws nothing. */}
      {(data) => data && <SmartMoneyBoard data={data} />}
    </PanelState>
  );
}

function SmartMoneyFrame({ children }: { children: ReactNode }) {
  return (
    <div className="sm-panel surface-panel">
      <SectionHeader icon="🏦" title="Smart Money Tracker" badge="Institutional" />
      <p className="section-desc">
        CFTC COT · SEC EDGAR 13F · Crypto Whale Sentiment — compare AI signals vs. institutional positioning
      </p>
      {children}
    </div>
  );
}

function SmartMoneyBoard({ data }: { data: SmartMoney }) {
  const [tab, setTab] = useState<TabId>('cot');
  const section = TABS.find(([id]) => id === tab)![2];
  const updated = formatTimeOfDay(data.generated_at);
  return (
    <SmartMoneyFrame>
      <TabList
        label="Smart money sources"
        tabs={TABS.map(([id, text]) => [id, text] as const)}
        active={tab}
        onSelect={setTab}
      />
      <div className="sm-section">{section(data)}</div>
      <div className="sm-footer">
        Data: CFTC (free) · SEC EDGAR (free) · Alternative.me · Binance Futures
        {updated && ` · Updated ${updated}`}
      </div>
    </SmartMoneyFrame>
  );
}
