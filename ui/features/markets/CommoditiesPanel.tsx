import { analyticsApi } from '../../api';
import { asArray, asNumber, asRecord, asString } from '../../api/read';
import { fixedOrMissing, signedPercent } from '../../format/number';
import { useMountRequest } from '../../components/useMountRequest';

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

// Sign, class and colour tests look at the unrounded value; a missing one counts as 0.
const isUp = (v: unknown) => (asNumber(v) ?? 0) >= 0;

export function CommoditiesPanel() {
  const requested = useMountRequest(analyticsApi.getCommodities);
  if (requested.state === 'loading') return <div className="panel-loading">Loading commodities...</div>;

  return (
    <div className="commodities-section">
      <div className="section-header">
        <span className="section-icon">🏅</span>
        <h3 aria-level={2}>Commodities &amp; Metals</h3>
      </div>
      <div className="commodities-grid">
        {/* A failed request leaves the grid empty. */}
        {asArray(asRecord(requested.state === 'done' && requested.answer)?.commodities).map((item, i) => {
          const entry = asRecord(item);
          if (!entry) return null;
          const symbol = asString(entry.symbol) ?? '';
          const price = fixedOrMissing(entry.current_price, 2);
          const ytd = entry.ytd_return_pct;
          const projected = entry.projected_next_month_pct;
          return (
            <div key={i} className="commodity-card">
              <div className="commodity-icon">{ICONS.get(symbol) ?? '📊'}</div>
              <div className="commodity-name">{symbol.replace('/USD', '')}</div>
              <div className="commodity-price">{asNumber(entry.current_price) === undefined ? price : `$${price}`}</div>
              <div className={`commodity-change ${isUp(ytd) ? 'pos' : 'neg'}`}>YTD {signedPercent(ytd, 1)}</div>
              <div className="commodity-proj">
                Next month:{' '}
                <span style={{ color: isUp(projected) ? '#00ff88' : '#ff4444' }}>{signedPercent(projected, 1)}</span>
              </div>
            </div>
          );
        })}
      </div>
    </div>
  );
}
