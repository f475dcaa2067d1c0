import { useState } from 'react';
import { analyticsApi, errorDetail } from '../../api';
import { asRecord } from '../../api/read';
import { formatTimeOfDay } from '../../format/date';
import { AlignmentSection, CotSection, FundsSection, WhaleSection } from './SmartMoneySections';
import { useMountRequest } from '../../components/useMountRequest';
import { TabList } from '../../components/TabList';

const TABS = [
  ['cot', '📊 COT Positioning', CotSection],
  ['funds', '🏛 Top Funds 13F', FundsSection],
  ['whale', '🐋 Whale Sentiment', WhaleSection],
  ['alignment', '🎯 AI Alignment', AlignmentSection],
] as const;

type TabId = (typeof TABS)[number][0];

export function SmartMoneyPanel() {
  const requested = useMountRequest(analyticsApi.getSmartMoney);
  const [tab, setTab] = useState<TabId>('cot');

  if (requested.state === 'loading') {
    return <div className="panel-loading">Loading smart money data — fetching CFTC, SEC EDGAR, Coinglass...</div>;
  }
  if (requested.state === 'failed') {
    return <div className="sm-error">{errorDetail(requested.error) ?? 'Failed to load smart money data'}</div>;
  }
  const answer = asRecord(requested.answer);
  if (!answer) return null;

  const Section = TABS.find(([id]) => id === tab)![2];
  const updated = formatTimeOfDay(answer.generated_at);
  return (
    <div className="sm-panel">
      <div className="section-header">
        <span className="section-icon">🏦</span>
        <h3 aria-level={2}>Smart Money Tracker</h3>
        <span className="section-badge">Institutional</span>
      </div>
      <p className="section-desc">
        CFTC COT · SEC EDGAR 13F · Crypto Whale Sentiment — compare AI signals vs. institutional positioning
      </p>
      <TabList
        label="Smart money sources"
        tabs={TABS.map(([id, text]) => [id, text] as const)}
        active={tab}
        onSelect={setTab}
      />
      <div className="sm-section">
        <Section answer={answer} />
      </div>
      <div className="sm-footer">
        Data: CFTC (free) · SEC EDGAR (free) · Alternative.me · Binance Futures
        {updated && ` · Updated ${updated}`}
      </div>
    </div>
  );
}
