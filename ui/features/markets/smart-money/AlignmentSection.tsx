import type { Alignment } from '../../../api/model/markets';
import { DirectionBadge } from '../../../components/DirectionBadge';
import { THEME } from '../../../format/colour';
import { plainNumber } from '../../../format/number';

export const verdictColour = (verdict?: string) =>
  verdict === 'CONFIRMED' ? THEME.gain : verdict === 'DIVERGENCE' ? THEME.loss : THEME.neutral;
// A missing agreement meets no threshold.
export const agreementColour = (v = NaN) => (v >= 67 ? THEME.gain : v <= 33 ? THEME.loss : THEME.neutral);

export function AlignmentSection({ cards }: { cards: Alignment[] }) {
  return (
    <>
      <div className="sm-hint">How much do institutional/whale signals agree with Vireo's AI analysis?</div>
      {cards.length === 0 ? (
        <p className="empty-hint">No recent AI signals to compare. Run signal analysis first.</p>
      ) : (
        <div className="sm-align-grid">
          {cards.map((card) => (
            <AlignmentCard key={card.symbol} card={card} />
          ))}
        </div>
      )}
    </>
  );
}

function AlignmentCard({ card }: { card: Alignment }) {
  return (
    <div className="sm-align-card surface-card">
      <div className="sm-align-top">
        <span className="sm-symbol">{card.symbol}</span>
        <DirectionBadge value={card.ai_signal} />
        <span className="sm-align-verdict" style={{ color: verdictColour(card.verdict) }}>
          {card.verdict}
        </span>
      </div>
      <div className="sm-align-bar-wrap">
        <div
          className="sm-align-bar-fill"
          style={{ width: `${card.agreement_pct ?? 0}%`, background: agreementColour(card.agreement_pct) }}
        />
      </div>
      <div className="sm-align-pct">
        {`${plainNumber(card.agreement_pct)}% agreement ` +
          `(${plainNumber(card.votes_agree)}/${plainNumber(card.votes_total)} sources)`}
      </div>
      <div className="sm-align-sources">
        {card.sources.map((source, i) => (
          <span key={i} className="sm-source-chip">
            {source}
          </span>
        ))}
      </div>
    </div>
  );
}
