import type { AfricanStock } from '../../api/model/markets';
import { fixedOrMissing, percent, signedPercent } from '../../format/number';
import { brightTrendColour, tradeSignalColour, trendTone } from '../../format/colour';

/** The selected entry's full figures. */
export function AfricanStockDetail({ stock }: { stock: AfricanStock }) {
  const { monthly_projection: projection, technical } = stock;
  const price = fixedOrMissing(stock.current_price, 4);
  const boxes = [
    ['Current Price', stock.current_price === undefined ? price : `${price} ${stock.currency}`, ''],
    ['Daily Change', signedPercent(stock.daily_change_pct, 2), trendTone(stock.daily_change_pct)],
    ['YTD Return', signedPercent(projection.ytd_return_pct, 1), trendTone(projection.ytd_return_pct)],
    ['RSI(14)', fixedOrMissing(technical.rsi, 1), ''],
  ];
  const levels = [
    ['Support', fixedOrMissing(technical.support, 4), 'neg'],
    ['Resistance', fixedOrMissing(technical.resistance, 4), 'pos'],
    ['Trend', technical.trend, ''],
  ];
  return (
    <div className="african-detail">
      <div className="detail-header">
        <h3 className="african-detail-title">{stock.name}</h3>
        <span className="african-signal-big" style={{ color: tradeSignalColour(stock.signal) }}>
          {stock.signal}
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
          <span className="proj-pct" style={{ color: brightTrendColour(projection.projected_next_month_pct) }}>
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
        <p className="ai-text">{stock.ai_analysis}</p>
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
