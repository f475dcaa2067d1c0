// Instruments the demo service analyses, with a plausible price level for each.

export interface Instrument {
  symbol: string;
  price: number;
  decimals: number;
  /** Typical distance from entry to stop-loss, as a fraction of the price. */
  stopDistance: number;
}

export const INSTRUMENTS: readonly Instrument[] = [
  { symbol: 'BTC/USDT', price: 67250, decimals: 2, stopDistance: 0.018 },
  { symbol: 'ETH/USDT', price: 3480, decimals: 2, stopDistance: 0.022 },
  { symbol: 'SOL/USDT', price: 152.4, decimals: 3, stopDistance: 0.03 },
  { symbol: 'BNB/USDT', price: 585.2, decimals: 2, stopDistance: 0.02 },
  { symbol: 'XRP/USDT', price: 0.5231, decimals: 5, stopDistance: 0.03 },
  { symbol: 'XAU/USD', price: 2365.8, decimals: 2, stopDistance: 0.008 },
  { symbol: 'XAG/USD', price: 29.45, decimals: 3, stopDistance: 0.015 },
  { symbol: 'WTI/USD', price: 78.6, decimals: 2, stopDistance: 0.015 },
  { symbol: 'EUR/USD', price: 1.0842, decimals: 5, stopDistance: 0.004 },
  { symbol: 'GBP/USD', price: 1.2715, decimals: 5, stopDistance: 0.0045 },
  { symbol: 'USD/JPY', price: 156.32, decimals: 3, stopDistance: 0.004 },
];

/** Symbols that get a signal on their own: the ones the UI's panels and chart selector name first. */
export const SIGNAL_SYMBOLS: readonly string[] = ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'XAU/USD', 'EUR/USD'];

export const SIGNAL_TIMEFRAMES: readonly string[] = ['15m', '1h', '4h'];

const FALLBACK: Omit<Instrument, 'symbol'> = { price: 100, decimals: 2, stopDistance: 0.02 };

/** Any symbol gets a plausible instrument, so user-chosen watchlist entries can be analysed too. */
export function instrumentFor(symbol: string): Instrument {
  return INSTRUMENTS.find((instrument) => instrument.symbol === symbol) ?? { symbol, ...FALLBACK };
}
