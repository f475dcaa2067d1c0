import { CHART_SYMBOL_GROUPS } from '../../api/symbols';

const LISTED = new Set(CHART_SYMBOL_GROUPS.flatMap(([, options]) => options.map(([code]) => code)));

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
      {CHART_SYMBOL_GROUPS.map(([group, options]) => (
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
