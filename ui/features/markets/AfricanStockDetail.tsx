import type { AfricanStock } from '../../api/model/markets';
import { fixedOrMissing, percent, signedPercent } from '../../format/number';
import { brightTrendColour, tradeSignalColour, trendTone } from './colours';

/** The selected entry's full figures. */
export function AfricanStockDetail({ stock }: { stock: AfricanStock }) {
  const { projection, technical } = stock;
  const price = fixedOrMissing(stock.price, 4);
  const boxes = [
    ['Current Price', stock.price === undefined ? price : `${price} ${stock.currency}`, ''],
    ['Daily Change', signedPercent(stock.dailyChangePct, 2), trendTone(stock.dailyChangePct)],
    ['YTD Return', signedPercent(projection.ytdReturnPct, 1), trendTone(projection.ytdReturnPct)],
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
        <h3>{stock.name}</h3>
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
          <span className="proj-pct" style={{ color: brightTrendColour(projection.nextMonthPct) }}>
            {signedPercent(projection.nextMonthPct, 1)}
          </span>
          {/* A negative high end keeps its own minus instead of reading "+-". */}
          <span className="proj-range">{`Range: ${percent(projection.lowPct, 1)} to ${signedPercent(projection.highPct, 1)}`}</span>
        </div>
        <div className="proj-stats">
          <span>{`Avg monthly: ${percent(projection.avgMonthlyPct, 1)}`}</span>
          <span>{`Positive months: ${percent(projection.positiveMonthsPct, 0)}`}</span>
        </div>
      </div>
      <div className="ai-analysis-box">
        <div className="ai-label">🤖 AI Analysis</div>
        <p className="ai-text">{stock.analysis}</p>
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
