import { orderedEntries } from '../../api/orderedJson';
import { asArray, asNumber, asRecord, asString } from '../../api/read';
import { fixed, formatMillions, grouped, plainNumber, plusSign } from '../../format/number';
import { DirectionBadge } from '../../components/DirectionBadge';
import { TableHead } from '../../components/TableHead';

type Answer = Record<string, unknown>;

const GREEN = 'var(--green)';
const RED = 'var(--red)';
const YELLOW = 'var(--yellow)';
const MUTED = 'var(--text-muted)';

// A missing number reads as NaN: no threshold holds, so it takes the middle colour.
const biasColour = (bias?: string) => (bias === 'BULLISH' ? GREEN : bias === 'BEARISH' ? RED : MUTED);
const verdictColour = (verdict?: string) => (verdict === 'CONFIRMED' ? GREEN : verdict === 'DIVERGENCE' ? RED : YELLOW);
const fearGreedColour = (v = NaN) => (v >= 60 ? RED : v <= 40 ? GREEN : YELLOW);
const agreementColour = (v = NaN) => (v >= 67 ? GREEN : v <= 33 ? RED : YELLOW);

const signedGrouped = (v?: number) => (v === undefined ? '—' : plusSign(v) + grouped(v));
const signedFixed = (v: number | undefined, decimals: number) =>
  v === undefined ? '—' : plusSign(v) + fixed(v, decimals);

const record = (v: unknown): Answer => asRecord(v) ?? {};
const word = (v: unknown) => asString(v) ?? '';

const COT_COLUMNS = ['Symbol', 'Report Date', 'Net Position', 'Wk Change', 'Bias', 'Momentum', 'Signal'];

export function CotSection({ answer }: { answer: Answer }) {
  const rows = orderedEntries(answer.cot);
  return (
    <>
      <div className="sm-hint">
        CFTC Commitments of Traders — net speculative (non-commercial) positions. Positive = net long.
      </div>
      {rows.length === 0 ? (
        <p className="empty-hint">COT data unavailable — CFTC API may be slow. Try again in a moment.</p>
      ) : (
        <div className="sm-table-wrap">
          <table className="sm-table">
            <TableHead titles={COT_COLUMNS} />
            <tbody>
              {rows.map(([symbol, item]) => {
                const cot = record(item);
                const net = asNumber(cot.net_position);
                const change = asNumber(cot.net_change_wk) ?? 0;
                const bias = asString(cot.bias);
                return (
                  <tr key={symbol}>
                    <td className="sm-symbol">{symbol}</td>
                    <td className="sm-date">{asString(cot.report_date)}</td>
                    <td style={{ color: (net ?? 0) > 0 ? GREEN : RED, fontWeight: 600 }}>{signedGrouped(net)}</td>
                    <td style={{ color: change > 0 ? GREEN : change < 0 ? RED : MUTED }}>
                      {signedGrouped(asNumber(cot.net_change_wk))}
                    </td>
                    <td style={{ color: biasColour(bias) }}>{bias}</td>
                    <td className="sm-momentum">{asString(cot.momentum)?.replaceAll('_', ' ')}</td>
                    <td>
                      <DirectionBadge value={word(cot.signal)} />
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
      )}
    </>
  );
}

export function FundsSection({ answer }: { answer: Answer }) {
  return (
    <>
      <div className="sm-hint">SEC EDGAR 13F quarterly filings — most recent holdings (top 10 positions by value).</div>
      <div className="sm-funds-grid">
        {asArray(answer.top_funds).map((fund, i) => (
          <FundCard key={i} fund={record(fund)} />
        ))}
      </div>
    </>
  );
}

function FundCard({ fund }: { fund: Answer }) {
  const error = asString(fund.error);
  const holdings = asArray(fund.holdings);
  return (
    <div className="sm-fund-card">
      <div className="sm-fund-header">
        <div>
          <div className="sm-fund-name">{asString(fund.name)}</div>
          <div className="sm-fund-org">{asString(fund.fund)}</div>
        </div>
        {error ? (
          <span className="sm-fund-err">Unavailable</span>
        ) : (
          <span className="sm-fund-ok">{holdings.length} holdings</span>
        )}
      </div>
      {error ? (
        <p className="sm-fund-errmsg">{error}</p>
      ) : (
        <div className="sm-holdings">
          {holdings.slice(0, 5).map((item, i) => {
            const holding = record(item);
            return (
              <div key={i} className="sm-holding-row">
                <span className="sm-holding-rank">#{i + 1}</span>
                <span className="sm-holding-name">{asString(holding.name)}</span>
                <span className="sm-holding-val">{formatMillions(holding.value_k)}</span>
              </div>
            );
          })}
        </div>
      )}
    </div>
  );
}

export function WhaleSection({ answer }: { answer: Answer }) {
  const whale = record(answer.whale);
  const fearGreed = asRecord(whale.fear_greed);
  const ratios = orderedEntries(whale.long_short_ratios);
  return (
    <div className="sm-whale-top">
      {fearGreed && (
        <div className="sm-fg-card">
          <div className="sm-fg-label">Fear & Greed Index</div>
          <div className="sm-fg-value" style={{ color: fearGreedColour(asNumber(fearGreed.value)) }}>
            {plainNumber(fearGreed.value)}
          </div>
          <div className="sm-fg-sublabel">{asString(fearGreed.label)}</div>
        </div>
      )}
      <div className="sm-whale-right">
        <div className="sm-subsection-title">Long/Short Ratios (Coinglass)</div>
        {ratios.length === 0 ? (
          <p className="empty-hint">Coinglass data unavailable (API key required for full access)</p>
        ) : (
          ratios.map(([symbol, item]) => {
            const ratio = record(item);
            return (
              <div key={symbol} className="sm-ls-row">
                <span className="sm-ls-sym">{symbol}</span>
                <div className="sm-ls-bar-wrap">
                  <div className="sm-ls-bar-long" style={{ width: `${asNumber(ratio.long_pct) ?? 0}%` }} />
                  <div className="sm-ls-bar-short" style={{ width: `${asNumber(ratio.short_pct) ?? 0}%` }} />
                </div>
                <span className="sm-ls-long">{plainNumber(ratio.long_pct)}% L</span>
                <span className="sm-ls-short">{plainNumber(ratio.short_pct)}% S</span>
                <DirectionBadge value={word(ratio.signal)} />
              </div>
            );
          })
        )}
        <div className="sm-subsection-title" style={{ marginTop: 16 }}>
          Funding Rates (Binance)
        </div>
        {orderedEntries(whale.funding_rates).map(([symbol, item]) => {
          const funding = record(item);
          const rate = asNumber(funding.rate);
          return (
            <div key={symbol} className="sm-fr-row">
              <span className="sm-ls-sym">{symbol}</span>
              <span style={{ color: (rate ?? 0) > 0 ? GREEN : RED, fontWeight: 600 }}>{signedFixed(rate, 4)}%</span>
              <span className="sm-fr-ann">({signedFixed(asNumber(funding.annualized_pct), 1)}% ann.)</span>
              <DirectionBadge value={word(funding.signal)} />
            </div>
          );
        })}
      </div>
    </div>
  );
}

export function AlignmentSection({ answer }: { answer: Answer }) {
  const cards = orderedEntries(answer.alignment);
  return (
    <>
      <div className="sm-hint">How much do institutional/whale signals agree with Vireo's AI analysis?</div>
      {cards.length === 0 ? (
        <p className="empty-hint">No recent AI signals to compare. Run signal analysis first.</p>
      ) : (
        <div className="sm-align-grid">
          {cards.map(([symbol, item]) => {
            const alignment = record(item);
            const agreement = asNumber(alignment.agreement_pct);
            const verdict = asString(alignment.verdict);
            return (
              <div key={symbol} className="sm-align-card">
                <div className="sm-align-top">
                  <span className="sm-symbol">{symbol}</span>
                  <DirectionBadge value={word(alignment.ai_signal)} />
                  <span className="sm-align-verdict" style={{ color: verdictColour(verdict) }}>
                    {verdict}
                  </span>
                </div>
                <div className="sm-align-bar-wrap">
                  <div
                    className="sm-align-bar-fill"
                    style={{ width: `${agreement ?? 0}%`, background: agreementColour(agreement) }}
                  />
                </div>
                <div className="sm-align-pct">
                  {`${plainNumber(alignment.agreement_pct)}% agreement ` +
                    `(${plainNumber(alignment.votes_agree)}/${plainNumber(alignment.votes_total)} sources)`}
                </div>
                <div className="sm-align-sources">
                  {asArray(alignment.sources).map((source, i) => (
                    <span key={i} className="sm-source-chip">
                      {asString(source)}
                    </span>
                  ))}
                </div>
              </div>
            );
          })}
        </div>
      )}
    </>
  );
}
