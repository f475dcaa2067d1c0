import { type ReactNode, useState } from 'react';
import { analyticsApi } from '../../api';
import type { AfricanBoard, AfricanStock } from '../../api/model/markets';
import { PanelState } from '../../components/PanelState';
import { SectionHeader } from '../../components/SectionHeader';
import { useRequest } from '../../components/useRequest';
import { fixedOrMissing, signedPercent } from '../../format/number';
import { AfricanStockDetail } from './AfricanStockDetail';
import { brightTrendColour, tradeSignalColour, trendTone } from '../../format/colour';
import './african.css';

export function AfricanMarketsPanel() {
  const request = useRequest(analyticsApi.getAfricanAnalysis, { remember: 'african' });
  return (
    <PanelState
      request={request}
      loading="Loading African markets..."
      frame={(failure) => <AfricanFrame>{failure}</AfricanFrame>}
    >
      {(board) => <AfricanMarkets board={board} />}
    </PanelState>
  );
}

function AfricanFrame({ children, detail }: { children: ReactNode; detail?: ReactNode }) {
  return (
    <div className="african-layout">
      <div className="african-list">
        <SectionHeader icon="🌍" title="African Stock Exchanges" badge="Daily" />
        <p className="section-desc">JSE · NGX · BRVM · GSE — daily analysis + monthly projections</p>
        {children}
      </div>
      {detail}
    </div>
  );
}

function AfricanMarkets({ board }: { board: AfricanBoard }) {
  // The list never reloads while the panel is shown, so the entry itself marks the selection.
  const [selected, setSelected] = useState<AfricanStock>();
  return (
    <AfricanFrame detail={selected && <AfricanStockDetail stock={selected} />}>
      {/* Tested on the whole list: entries that all failed show neither hint nor card. */}
      {board.sent === 0 && <p className="empty-hint">Data loading... yfinance may need a moment.</p>}
      <div className="african-cards">
        {board.stocks.map((stock, i) => (
          <StockCard key={i} stock={stock} selected={stock === selected} onSelect={() => setSelected(stock)} />
        ))}
      </div>
    </AfricanFrame>
  );
}

function StockCard({ stock, selected, onSelect }: { stock: AfricanStock; selected: boolean; onSelect: () => void }) {
  const projected = stock.monthly_projection.projected_next_month_pct;
  return (
    <div
      className={selected ? 'african-card active' : 'african-card'}
      role="button"
      tabIndex={0}
      aria-pressed={selected}
      onClick={onSelect}
      onKeyDown={(e) => {
        if (e.key !== 'Enter' && e.key !== ' ') return;
        e.preventDefault();
        onSelect();
      }}
    >
      <div className="african-card-top">
        <div>
          <div className="african-name">{stock.name}</div>
          <div className="african-meta">{`${stock.exchange} · ${stock.country} · ${stock.currency}`}</div>
        </div>
        <span className="african-signal" style={{ color: tradeSignalColour(stock.signal) }}>
          {stock.signal}
        </span>
      </div>
      <div className="african-price-row">
        <span className="african-price">{fixedOrMissing(stock.current_price, 2)}</span>
        <span className={`african-change ${trendTone(stock.daily_change_pct)}`}>
          {signedPercent(stock.daily_change_pct, 2)}
        </span>
      </div>
      <div className="african-projection">
        Projection: <strong style={{ color: brightTrendColour(projected) }}>{signedPercent(projected, 1)}</strong> this
        month
      </div>
    </div>
  );
}
