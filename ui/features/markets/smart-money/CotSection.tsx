import type { CotRow } from '../../../api/model/markets';
import { DirectionBadge } from '../../../components/DirectionBadge';
import { TableHead } from '../../../components/TableHead';
import { gainLossColour, THEME } from '../../../format/colour';
import { biasColour, MUTED } from '../../../format/colour';
import { signedGrouped } from '../../../format/signed';

// A missing figure counts as 0.
export const netColour = (net: number | undefined) => gainLossColour((net ?? 0) > 0);
export const weekChangeColour = (change = 0) => (change > 0 ? THEME.gain : change < 0 ? THEME.loss : MUTED);

const COLUMNS = ['Symbol', 'Report Date', 'Net Position', 'Wk Change', 'Bias', 'Momentum', 'Signal'];

export function CotSection({ rows }: { rows: CotRow[] }) {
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
            <TableHead titles={COLUMNS} />
            <tbody>
              {rows.map((cot) => (
                <tr key={cot.symbol}>
                  <td className="sm-symbol">{cot.symbol}</td>
                  <td className="sm-date">{cot.report_date}</td>
                  <td className="sm-net" style={{ color: netColour(cot.net_position) }}>
                    {signedGrouped(cot.net_position)}
                  </td>
                  <td style={{ color: weekChangeColour(cot.net_change_wk) }}>{signedGrouped(cot.net_change_wk)}</td>
                  <td style={{ color: biasColour(cot.bias) }}>{cot.bias}</td>
                  <td className="sm-momentum">{cot.momentum?.replaceAll('_', ' ')}</td>
                  <td>
                    <DirectionBadge value={cot.signal} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </>
  );
}
