import type { ReactNode } from 'react';
import { analyticsApi } from '../../api';
import type { Commodity } from '../../api/model/markets';
import { PanelState } from '../../components/PanelState';
import { SectionHeader } from '../../components/SectionHeader';
import { useRequest } from '../../components/useRequest';
import { fixedOrMissing, signedPercent } from '../../format/number';
import { brightTrendColour, trendTone } from '../../format/colour';
import './commodities.css';

// A Map, so that a symbol such as "constructor" cannot pick up an inherited member.
const ICONS = new Map([
  ['XAU/USD', '🥇'],
  ['XAG/USD', '🥈'],
  ['WTI/USD', '\u{1F6E2}\uFE0F'],
  ['NG/USD', '🔥'],
  ['XPT/USD', '\u2697\uFE0F'],
  ['XPD/USD', '\u2699\uFE0F'],
  ['CORN/USD', '🌽'],
  ['WHEAT/USD', '🌾'],
]);

export function CommoditiesPanel() {
  const request = useRequest(analyticsApi.getCommodities, { remember: 'commodities' });
  return (
    <PanelState
      request={request}
      loading="Loading commodities..."
      frame={(failure) => <CommoditiesFrame>{failure}</CommoditiesFrame>}
    >
      {(list) => (
        <CommoditiesFrame>
          <div className="commodities-grid">
            {list.map((item, i) => (
              <CommodityCard key={i} item={item} />
            ))}
          </div>
        </CommoditiesFrame>
      )}
    </PanelState>
  );
}

function CommoditiesFrame({ children }: { children: ReactNode }) {
  return (
    <div className="commodities-section">
      <SectionHeader icon="🏅" title="Commodities & Metals" />
      {children}
    </div>
  );
}

function CommodityCard({ item }: { item: Commodity }) {
  const price = fixedOrMissing(item.current_price, 2);
  return (
    <div className="commodity-card">
      <div className="commodity-icon">{ICONS.get(item.symbol) ?? '📊'}</div>
      <div className="commodity-name">{item.symbol.replace('/USD', '')}</div>
      <div className="commodity-price">{item.current_price === undefined ? price : `$${price}`}</div>
      <div className={`commodity-change ${trendTone(item.ytd_return_pct)}`}>
        YTD {signedPercent(item.ytd_return_pct, 1)}
      </div>
      <div className="commodity-proj">
        Next month:{' '}
        <span style={{ color: brightTrendColour(item.projected_next_month_pct) }}>
          {signedPercent(item.projected_next_month_pct, 1)}
        </span>
      </div>
    </div>
  );
}
