import type { PaperBalance } from '../../api/model/paper';
import { gainLossColour } from '../../format/colour';
import { fixedAwayFromZero, formatConfidence, grouped, plusSign } from '../../format/number';
import { orDash, signedFixed2 } from '../../format/signed';

/** The account's four figures; a missing one reads "—". */
export function BalanceTiles({ balance }: { balance: PaperBalance }) {
  const { current_balance, total_pnl_usdt: pnl, total_pnl_pct, win_rate, open_trades, closed_trades } = balance;
  const tiles: [string, string, string?][] = [
    [orDash(current_balance, (v) => '$' + grouped(v, 2)), 'Virtual Balance'],
    [
      `${orDash(pnl, (v) => plusSign(v, true) + '$' + fixedAwayFromZero(v, 2))} (${orDash(total_pnl_pct, signedFixed2)}%)`,
      'Total PnL',
      pnl === undefined ? undefined : gainLossColour(pnl >= 0),
    ],
    [orDash(win_rate, (v) => formatConfidence(v) + '%'), 'Win Rate'],
    [`${orDash(open_trades, String)} open · ${orDash(closed_trades, String)} closed`, 'Trades'],
  ];
  return (
    <div className="paper-balance-row">
      {tiles.map(([value, label, colour]) => (
        <div key={label} className="paper-metric">
          <div className="paper-metric-val" style={{ color: colour }}>
            {value}
          </div>
          <div className="paper-metric-label">{label}</div>
        </div>
      ))}
    </div>
  );
}
