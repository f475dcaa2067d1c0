import type { AssetRanking } from '../../api/model/analytics';
import { fixedOrMissing, formatConfidence, plainNumber, signedPercent } from '../../format/number';
import { EmptyState } from '../../components/EmptyState';
import { TableHead } from '../../components/TableHead';

const HEADERS = ['#', 'Symbol', 'Score', 'Avg P&L', 'Win Rate', 'Trades', 'Sharpe'];
const MEDALS = ['🥇', '🥈', '🥉'];

/** "positive", "neutral" or "negative" from the thresholds, highest first; nothing without a value. */
function grade(v: number | undefined, positiveFrom: number, neutralFrom = positiveFrom) {
  if (v === undefined) return '';
  return v >= positiveFrom ? ' positive' : v >= neutralFrom ? ' neutral' : ' negative';
}

export function RankingsTable({ rankings }: { rankings: AssetRanking[] }) {
  if (!rankings.length) return <EmptyState text="No ranking data. Minimum 3 trades per asset required." />;
  return (
    <div className="sm-table-wrap">
      <table className="rankings-table">
        <TableHead titles={HEADERS} />
        <tbody>
          {rankings.map((asset, i) => (
            // Position, not symbol: nothing stops an answer from naming an asset twice.
            <tr key={i} className={i < 3 ? 'top-rank' : undefined}>
              <td className="rank-cell">{MEDALS[i] ?? `#${i + 1}`}</td>
              <td className="symbol-cell">{asset.symbol}</td>
              <td className="score-cell">{fixedOrMissing(asset.score, 1)}</td>
              <td className={'profit-cell' + grade(asset.avg_profit_pct, 0)}>
                {signedPercent(asset.avg_profit_pct, 2)}
              </td>
              <td className={'winrate-cell' + grade(asset.win_rate, 0.6, 0.4)}>
                {asset.win_rate === undefined ? '—' : `${formatConfidence(asset.win_rate)}%`}
              </td>
              <td>{plainNumber(asset.total_trades)}</td>
              <td>{fixedOrMissing(asset.sharpe_ratio, 2)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
