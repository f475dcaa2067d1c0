import type { Whale } from '../../../api/model/markets';
import { DirectionBadge } from '../../../components/DirectionBadge';
import { gainLossColour, THEME } from '../../../format/colour';
import { plainNumber } from '../../../format/number';
import { signedFixed } from '../../../format/signed';

// Greed is the warning sign here. A missing value meets no threshold.
export const fearGreedColour = (v = NaN) => (v >= 60 ? THEME.loss : v <= 40 ? THEME.gain : THEME.neutral);
export const fundingColour = (rate: number | undefined) => gainLossColour((rate ?? 0) > 0);

export function WhaleSection({ whale }: { whale: Whale }) {
  const { fear_greed: fearGreed } = whale;
  return (
    <div className="sm-whale-top">
      {fearGreed && (
        <div className="sm-fg-card">
          <div className="sm-fg-label">Fear & Greed Index</div>
          <div className="sm-fg-value" style={{ color: fearGreedColour(fearGreed.value) }}>
            {plainNumber(fearGreed.value)}
          </div>
          <div className="sm-fg-sublabel">{fearGreed.label}</div>
        </div>
      )}
      <div className="sm-whale-right">
        <div className="sm-subsection-title">Long/Short Ratios (Coinglass)</div>
        {whale.long_short_ratios.length === 0 ? (
          <p className="empty-hint">Coinglass data unavailable (API key required for full access)</p>
        ) : (
          whale.long_short_ratios.map((ratio) => (
            <div key={ratio.symbol} className="sm-ls-row">
              <span className="sm-ls-sym">{ratio.symbol}</span>
              <div className="sm-ls-bar-wrap">
                <div className="sm-ls-bar-long" style={{ width: `${ratio.long_pct ?? 0}%` }} />
                <div className="sm-ls-bar-short" style={{ width: `${ratio.short_pct ?? 0}%` }} />
              </div>
              <span className="sm-ls-long">{plainNumber(ratio.long_pct)}% L</span>
              <span className="sm-ls-short">{plainNumber(ratio.short_pct)}% S</span>
              <DirectionBadge value={ratio.signal} />
            </div>
          ))
        )}
        <div className="sm-subsection-title sm-funding-title">Funding Rates (Binance)</div>
        {whale.funding_rates.map((funding) => (
          <div key={funding.symbol} className="sm-fr-row">
            <span className="sm-ls-sym">{funding.symbol}</span>
            <span className="sm-fr-rate" style={{ color: fundingColour(funding.rate) }}>
              {signedFixed(funding.rate, 4)}%
            </span>
            <span className="sm-fr-ann">({signedFixed(funding.annualized_pct, 1)}% ann.)</span>
            <DirectionBadge value={funding.signal} />
          </div>
        ))}
      </div>
    </div>
  );
}
