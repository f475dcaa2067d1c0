import { useState } from 'react';
import { analyticsApi } from '../../api';
import { asArray, asNumber, asRecord, asString } from '../../api/read';
import { fixedOrMissing, percent, signedPercent } from '../../format/number';
import { useMountRequest } from '../../components/useMountRequest';

type StockEntry = Record<string, unknown>;

const signalColour = (signal: unknown) => (signal === 'BUY' ? '#00ff88' : signal === 'SELL' ? '#ff4444' : '#ffcc00');
// Sign and colour tests look at the unrounded value; a missing one counts as 0.
const isUp = (v: unknown) => (asNumber(v) ?? 0) >= 0;
const tone = (v: unknown) => (isUp(v) ? 'pos' : 'neg');
const projectionColour = (v: unknown) => (isUp(v) ? '#00ff88' : '#ff4444');
const text = (v: unknown) => asString(v) ?? '';

export function AfricanMarketsPanel() {
  const requested = useMountRequest(analyticsApi.getAfricanAnalysis);
  // The selected card's entry; the list never reloads while the panel is shown.
  const [selected, setSelected] = useState<StockEntry>();
  if (requested.state === 'loading') return <div className="panel-loading">Loading African markets...</div>;

  // A failed request leaves the list empty.
  const list = asArray(asRecord(requested.state === 'done' && requested.answer)?.data);
  const stocks = list.map(asRecord).filter((entry): entry is StockEntry => !!entry && !entry.error);
  return (
    <div className="african-layout">
      <div className="african-list">
        <div className="section-header">
          <span className="section-icon">🌍</span>
          <h3 aria-level={2}>African Stock Exchanges</h3>
          <span className="section-badge">Daily</span>
        </div>
        <p className="section-desc">JSE · NGX · BRVM · GSE — daily analysis + monthly projections</p>
        {/* Tested on the whole list: entries that all failed show neither hint nor card. */}
        {list.length === 0 && <p className="empty-hint">Data loading... yfinance may need a moment.</p>}
        <div className="african-cards">
          {stocks.map((stock, i) => {
            const projected = asRecord(stock.monthly_projection)?.projected_next_month_pct;
            return (
              <div
                key={i}
                className={stock === selected ? 'african-card active' : 'african-card'}
                role="button"
                tabIndex={0}
                aria-pressed={stock === selected}
                onClick={() => setSelected(stock)}
                onKeyDown={(e) => {
                  if (e.key !== 'Enter' && e.key !== ' ') return;
                  e.preventDefault();
                  setSelected(stock);
                }}
              >
                <div className="african-card-top">
                  <div>
                    <div className="african-name">{text(stock.name)}</div>
                    <div className="african-meta">{`${text(stock.exchange)} · ${text(stock.country)} · ${text(stock.currency)}`}</div>
                  </div>
                  <span className="african-signal" style={{ color: signalColour(stock.signal) }}>
                    {text(stock.signal)}
                  </span>
                </div>
                <div className="african-price-row">
                  <span className="african-price">{fixedOrMissing(stock.current_price, 2)}</span>
                  <span className={`african-change ${tone(stock.daily_change_pct)}`}>
                    {signedPercent(stock.daily_change_pct, 2)}
                  </span>
                </div>
                <div className="african-projection">
                  Projection:{' '}
                  <strong style={{ color: projectionColour(projected) }}>{signedPercent(projected, 1)}</strong> this
                  month
                </div>
              </div>
            );
          })}
        </div>
      </div>
      {selected && <StockDetail stock={selected} />}
    </div>
  );
}

function StockDetail({ stock }: { stock: StockEntry }) {
  const projection = asRecord(stock.monthly_projection) ?? {};
  const technical = asRecord(stock.technical) ?? {};
  const price = fixedOrMissing(stock.current_price, 4);
  const boxes = [
    ['Current Price', asNumber(stock.current_price) === undefined ? price : `${price} ${text(stock.currency)}`, ''],
    ['Daily Change', signedPercent(stock.daily_change_pct, 2), tone(stock.daily_change_pct)],
    ['YTD Return', signedPercent(projection.ytd_return_pct, 1), tone(projection.ytd_return_pct)],
    ['RSI(14)', fixedOrMissing(technical.rsi, 1), ''],
  ];
  const levels = [
    ['Support', fixedOrMissing(technical.support, 4), 'neg'],
    ['Resistance', fixedOrMissing(technical.resistance, 4), 'pos'],
    ['Trend', text(technical.trend), ''],
  ];
  return (
    <div className="african-detail">
      <div className="detail-header">
        <h3>{text(stock.name)}</h3>
        <span className="african-signal-big" style={{ color: signalColour(stock.signal) }}>
          {text(stock.signal)}
        </span>
      </div>
      <div className="detail-grid">
        {boxes.map(([label, value, valueTone]) => (
          <div key={label} className="detail-box">
            <div className="detail-label">{label}</div>
            <div className={`detail-value ${valueTone}`.trim()}>{value}</div>
          </div>
        ))}
      </div>
      <div className="projection-bar">
        <div className="proj-title">Monthly Projection</div>
        <div className="proj-main">
          <span className="proj-pct" style={{ color: projectionColour(projection.projected_next_month_pct) }}>
            {signedPercent(projection.projected_next_month_pct, 1)}
          </span>
          {/* A negative high end keeps its own minus instead of reading "+-". */}
          <span className="proj-range">{`Range: ${percent(projection.projected_low_pct, 1)} to ${signedPercent(projection.projected_high_pct, 1)}`}</span>
        </div>
        <div className="proj-stats">
          <span>{`Avg monthly: ${percent(projection.avg_monthly_return_pct, 1)}`}</span>
          <span>{`Positive months: ${percent(projection.positive_months_pct, 0)}`}</span>
        </div>
      </div>
      <div className="ai-analysis-box">
        <div className="ai-label">🤖 AI Analysis</div>
        <p className="ai-text">{text(stock.ai_analysis)}</p>
      </div>
      <div className="sr-levels">
        {levels.map(([label, value, valueTone]) => (
          <div key={label} className="sr-item">
            <div className="sr-label">{label}</div>
            <div className={`sr-val ${valueTone}`.trim()}>{value}</div>
          </div>
        ))}
      </div>
    </div>
  );
}
