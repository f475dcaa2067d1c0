// The markets each view offers or asks the service about, in the order the view shows them.
// Each list is its view's own: one view offering a market does not make the others offer it.

/** Entries under group headings, as a select's option groups show them. */
type Groups<Entry> = readonly (readonly [group: string, entries: readonly Entry[]])[];

/** Scored for the Markets page's news. */
export const NEWS_SYMBOLS: readonly string[] = ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'XAU/USD', 'EUR/USD'];

/** Analysed across timeframes on the Signals page. */
export const CONFLUENCE_SYMBOLS: readonly string[] = ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'XAU/USD'];

/** A price alert can watch these. */
export const ALERT_SYMBOLS: readonly string[] = ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'XAU/USD', 'EUR/USD', 'GBP/USD'];

/** Offered for the watchlist in one click, those already in it left out. */
export const WATCHLIST_QUICK_ADD: readonly string[] = [
  'BTC/USDT',
  'ETH/USDT',
  'SOL/USDT',
  'BNB/USDT',
  'XRP/USDT',
  'XAU/USD',
  'XAG/USD',
  'WTI/USD',
  'EUR/USD',
  'GBP/USD',
  'USD/JPY',
];

/** What a backtest can run on, by group. */
export const BACKTEST_SYMBOL_GROUPS: Groups<string> = [
  ['Crypto', ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'BNB/USDT']],
  ['Forex', ['EUR/USD', 'GBP/USD', 'XAU/USD']],
];

/** The chart's usual symbols, by group: TradingView's own codes (no slash), not the service's symbols. */
export const CHART_SYMBOL_GROUPS: Groups<readonly [code: string, label: string]> = [
  [
    'Crypto',
    [
      ['BTCUSD', 'BTC/USD'],
      ['ETHUSD', 'ETH/USD'],
      ['SOLUSDT', 'SOL/USDT'],
      ['BNBUSDT', 'BNB/USDT'],
    ],
  ],
  [
    'Forex & Metals',
    [
      ['EURUSD', 'EUR/USD'],
      ['GBPUSD', 'GBP/USD'],
      ['XAUUSD', 'Gold (XAU/USD)'],
      ['XAGUSD', 'Silver (XAG/USD)'],
      ['USOIL', 'Crude Oil'],
    ],
  ],
  [
    'Indices',
    [
      ['SPX', 'S&P 500'],
      ['AAPL', 'AAPL'],
    ],
  ],
];
