import { analyticsApi } from '../../api';
import { asArray, asNumber, asRecord, asString } from '../../api/read';
import { fixed, grouped, plainNumber } from '../../format/number';
import { useMountRequest } from '../../components/useMountRequest';

const whole = (v: number) => fixed(v, 0);

/**
 * label, field, value text, unit, red above this (else green), row needs a value other than 0.
 * A present field shows its row even when null: the value then reads as the unit alone.
 */
type FigureRow = [string, string, (v: number) => string, string, number?, boolean?];

const BOXES: [string, string, FigureRow[]][] = [
  [
    'Bitcoin',
    'btc',
    [
      ['Hash Rate', 'hash_rate_th', whole, ' TH/s', undefined, true],
      ['Txns 24h', 'transactions_24h', grouped, '', undefined, true],
      ['Fast Fee', 'fee_fast_sat_vb', plainNumber, ' sat/vB', 30],
      ['Medium Fee', 'fee_medium_sat_vb', plainNumber, ' sat/vB'],
    ],
  ],
  [
    'Ethereum',
    'eth',
    [
      ['Fast Gas', 'gas_fast_gwei', whole, ' Gwei', 50],
      ['Medium Gas', 'gas_medium_gwei', whole, ' Gwei'],
      ['Total Burned', 'total_eth_burned', grouped, ' ETH'],
    ],
  ],
];

const biasColour = (bias: string | undefined) =>
  bias === 'BULLISH' ? 'var(--green)' : bias === 'BEARISH' ? 'var(--red)' : 'var(--text-muted)';

export function OnchainPanel() {
  const requested = useMountRequest(analyticsApi.getOnchain);
  if (requested.state === 'loading') return <div className="panel-loading">Fetching on-chain data...</div>;
  // A failed request draws nothing.
  const answer = asRecord(requested.state === 'done' && requested.answer);
  if (!answer) return null;

  const reading = asRecord(answer.interpretation);
  const bias = asString(reading?.bias);
  return (
    <div className="onchain-panel">
      <div className="section-header">
        <span className="section-icon">{'\u26D3'}</span>
        <h3 aria-level={2}>On-Chain Data</h3>
        <span className="section-badge">BTC · ETH</span>
      </div>
      <div
        className="onchain-bias"
        style={{ fontSize: 13, fontWeight: 600, marginBottom: 12, color: biasColour(bias) }}
      >
        {`Network Bias: ${bias ?? ''}`}
        {asArray(reading?.signals).map(
          (signal, i) =>
            typeof signal === 'string' && (
              <span key={i} className="onchain-signal-chip">
                {signal}
              </span>
            ),
        )}
      </div>
      <div className="onchain-grid">
        {BOXES.map(([title, block, rows]) => {
          const figures = asRecord(answer[block]) ?? {};
          return (
            <div key={block} className="onchain-section">
              <div className="onchain-section-title">{title}</div>
              {rows.map(([label, field, text, unit, redAbove, needsValue]) => {
                const value = asNumber(figures[field]);
                if (needsValue ? !value : !(field in figures)) return null;
                const colour =
                  redAbove === undefined ? undefined : (value ?? 0) > redAbove ? 'var(--red)' : 'var(--green)';
                return (
                  <div key={field} className="onchain-row">
                    <span>{label}</span>
                    <span style={{ color: colour }}>{(value === undefined ? '' : text(value)) + unit}</span>
                  </div>
                );
              })}
            </div>
          );
        })}
      </div>
    </div>
  );
}
