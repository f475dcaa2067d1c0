import type { Id, PaperTrade } from '../../api/model/paper';
import { ActionFailure } from '../../components/ActionFailure';
import { SideBadge } from '../../components/SideBadge';
import { TableHead } from '../../components/TableHead';
import { gainLossColour, THEME } from '../../format/colour';
import { price4, signedFixed2 } from '../../format/signed';
import { failureOn, type RowFailure } from './usePaperAccount';

type PriceColumn = [
  heading: string,
  field: 'entry_price' | 'stop_loss' | 'take_profit_1' | 'exit_price',
  colour?: string,
];

const PRICE_COLUMNS: PriceColumn[] = [
  ['Entry', 'entry_price'],
  ['SL', 'stop_loss', THEME.loss],
  ['TP1', 'take_profit_1', THEME.gain],
];
const CLOSED_PRICE_COLUMNS: PriceColumn[] = [...PRICE_COLUMNS, ['Exit', 'exit_price']];

const EMPTY_HINTS = {
  open: 'No open paper trades. Open one from a signal above.',
  closed: 'No closed trades yet.',
};

interface TradesTableProps {
  trades: PaperTrade[];
  /** Closed trades show their exit and result; open ones a "Close" button. */
  closed: boolean;
  /** The last close's failure, said on its trade's row. */
  failure: RowFailure;
  onClose: (trade: PaperTrade, id: Id) => void;
}

/** One tab's trades, or its hint when there are none. */
export function TradesTable({ trades, closed, failure, onClose }: TradesTableProps) {
  const priceColumns = closed ? CLOSED_PRICE_COLUMNS : PRICE_COLUMNS;
  return (
    <>
      {trades.length === 0 && <p className="empty-hint">{EMPTY_HINTS[closed ? 'closed' : 'open']}</p>}
      <div className="sm-table-wrap">
        {trades.length > 0 && (
          <table className="sm-table">
            <TableHead
              titles={['Symbol', 'Dir', ...priceColumns.map(([heading]) => heading), closed ? 'PnL' : 'Action']}
            />
            <tbody>
              {trades.map((trade, index) => (
                <tr key={trade.id ?? `#${index}`}>
                  <td className="sm-symbol">{trade.symbol}</td>
                  <td>
                    <SideBadge value={trade.direction} long="LONG" />
                  </td>
                  {priceColumns.map(([, field, colour]) => (
                    <td key={field} style={{ color: colour }}>
                      {price4(trade[field])}
                    </td>
                  ))}
                  {closed ? (
                    <td
                      className="paper-pnl"
                      style={{ color: trade.pnl_pct === undefined ? undefined : gainLossColour(trade.pnl_pct >= 0) }}
                    >
                      {trade.pnl_pct === undefined ? '' : `${signedFixed2(trade.pnl_pct)}%`}
                    </td>
                  ) : (
                    <td>
                      <button
                        type="button"
                        className="quick-chip"
                        disabled={trade.id === undefined}
                        onClick={() => trade.id !== undefined && onClose(trade, trade.id)}
                      >
                        Close
                      </button>
                      <ActionFailure message={failureOn(failure, trade.id)} />
                    </td>
                  )}
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
    </>
  );
}
