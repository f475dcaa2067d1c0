/** A paper balance answer with all six figures. */
export const BALANCE_ANSWER = {
  current_balance: 10000.456,
  total_pnl_usdt: -12.5,
  total_pnl_pct: -0.125,
  win_rate: 0.625,
  open_trades: 1,
  closed_trades: 2,
};
