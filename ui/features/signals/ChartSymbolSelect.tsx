// TradingView's own codes (no slash), not the service's symbols.
const GROUPS: [string, [string, string][]][] = [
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

const LISTED = new Set(GROUPS.flatMap(([, options]) => options.map(([code]) => code)));

/** TradingView's code for a service symbol: "ETH/USDT" charts as "ETHUSDT". */
export function chartSymbolFor(symbol: string | undefined): string | undefined {
  return symbol?.replace(/[^A-Za-z0-9]/g, '').toUpperCase() || undefined;
}

interface ChartSymbolSelectProps {
  value: string;
  onChange: (symbol: string) => void;
}

export function ChartSymbolSelect({ value, onChange }: ChartSymbolSelectProps) {
  return (
    <select
      className="symbol-select"
      aria-label="Chart symbol"
      value={value}
      onChange={(e) => onChange(e.target.value)}
    >
      {/* A signal's symbol put on the chart from its detail is not among the usual ones. */}
      {!LISTED.has(value) && <option value={value}>{value}</option>}
      {GROUPS.map(([group, options]) => (
        <optgroup key={group} label={group}>
          {options.map(([code, label]) => (
            <option key={code} value={code}>
              {label}
            </option>
          ))}
        </optgroup>
      ))}
    </select>
  );
}
