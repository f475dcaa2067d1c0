import type { Fund } from '../../../api/model/markets';
import { formatMillions } from '../../../format/number';

export function FundsSection({ funds }: { funds: Fund[] }) {
  return (
    <>
      <div className="sm-hint">SEC EDGAR 13F quarterly filings — most recent holdings (top 10 positions by value).</div>
      <div className="sm-funds-grid">
        {funds.map((fund, i) => (
          <FundCard key={i} fund={fund} />
        ))}
      </div>
    </>
  );
}

function FundCard({ fund }: { fund: Fund }) {
  return (
    <div className="sm-fund-card">
      <div className="sm-fund-header">
        <div>
          <div className="sm-fund-name">{fund.name}</div>
          <div className="sm-fund-org">{fund.fund}</div>
        </div>
        {fund.error ? (
          <span className="sm-fund-err">Unavailable</span>
        ) : (
          <span className="sm-fund-ok">{fund.holdings.length} holdings</span>
        )}
      </div>
      {fund.error ? (
        <p className="sm-fund-errmsg">{fund.error}</p>
      ) : (
        <div className="sm-holdings">
          {fund.holdings.slice(0, 5).map((holding, i) => (
            <div key={i} className="sm-holding-row">
              <span className="sm-holding-rank">#{i + 1}</span>
              <span className="sm-holding-name">{holding.name}</span>
              <span className="sm-holding-val">{formatMillions(holding.value_k)}</span>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
