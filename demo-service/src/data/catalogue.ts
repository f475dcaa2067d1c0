// What the service can analyse, grouped by market.
import { BACKTEST_TIMEFRAMES } from './backtest.ts';

export function catalogue(): Record<string, unknown> {
  return {
    crypto: ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'BNB/USDT', 'XRP/USDT'],
    forex: ['EUR/USD', 'GBP/USD', 'USD/JPY'],
    metals: ['XAU/USD', 'XAG/USD', 'XPT/USD', 'XPD/USD'],
    energy: ['WTI/USD', 'BRENT/USD', 'NG/USD'],
    african: ['NPN.JO', 'MTN.JO', 'SBK.JO', 'DANGCEM.LG', 'GTCO.LG', 'SNTS.BC', 'MTNGH.GH'],
    timeframes: Object.keys(BACKTEST_TIMEFRAMES),
  };
}
