import { analyticsApi } from '../../api';
import type { BitcoinFigure, EthereumFigure, Figures, Onchain } from '../../api/model/markets';
import { PanelState } from '../../components/PanelState';
import { SectionHeader } from '../../components/SectionHeader';
import { useRequest } from '../../components/useRequest';
import { THEME } from '../../format/colour';
import { fixed, grouped, plainNumber } from '../../format/number';
import { biasColour } from '../../format/colour';
import './onchain.css';

const whole = (v: number) => fixed(v, 0);

/**
 * label, figure, value text, unit, red above this (else green), row needs a value other than 0.
 * A figure that was sent shows its row even when it is no number: the value then reads as the unit alone.
 */
type FigureRow<Name extends string> = [string, Name, (v: number) => string, string, number?, boolean?];

const BITCOIN: FigureRow<BitcoinFigure>[] = [
  ['Hash Rate', 'hash_rate_th', whole, ' TH/s', undefined, true],
  ['Txns 24h', 'transactions_24h', grouped, '', undefined, true],
  ['Fast Fee', 'fee_fast_sat_vb', plainNumber, ' sat/vB', 30],
  ['Medium Fee', 'fee_medium_sat_vb', plainNumber, ' sat/vB'],
];

const ETHEREUM: FigureRow<EthereumFigure>[] = [
  ['Fast Gas', 'gas_fast_gwei', whole, ' Gwei', 50],
  ['Medium Gas', 'gas_medium_gwei', whole, ' Gwei'],
  ['Total Burned', 'total_eth_burned', grouped, ' ETH'],
];

export function OnchainPanel() {
  const request = useRequest(analyticsApi.getOnchain, { remember: 'onchain' });
  // An answer that is no object draws nothing.
  return (
    <PanelState
      request={request}
      loading="Fetching on-chain data..."
      frame={(failure) => (
        <div className="onchain-panel">
          <OnchainHeader />
          {failure}
        </div>
      )}
    >
      {(onchain) => onchain && <OnchainBoard onchain={onchain} />}
    </PanelState>
  );
}

const OnchainHeader = () => <SectionHeader icon={'\u26D3'} title="On-Chain Data" badge="BTC · ETH" />;

function OnchainBoard({ onchain }: { onchain: Onchain }) {
  return (
    <div className="onchain-panel">
      <OnchainHeader />
      <div className="onchain-bias" style={{ color: biasColour(onchain.bias) }}>
        {`Network Bias: ${onchain.bias ?? ''}`}
        {onchain.signals.map((signal, i) => (
          <span key={i} className="onchain-signal-chip">
            {signal}
          </span>
        ))}
      </div>
      <div className="onchain-grid">
        <FigureBox title="Bitcoin" figures={onchain.btc} rows={BITCOIN} />
        <FigureBox title="Ethereum" figures={onchain.eth} rows={ETHEREUM} />
      </div>
    </div>
  );
}

function FigureBox<Name extends string>({
  title,
  figures,
  rows,
}: {
  title: string;
  figures: Figures<Name>;
  rows: FigureRow<Name>[];
}) {
  return (
    <div className="onchain-section">
      <div className="onchain-section-title">{title}</div>
      {rows.map(([label, name, text, unit, redAbove, needsValue]) => {
        const value = figures[name];
        if (needsValue ? !value : value === undefined) return null;
        const colour = redAbove === undefined ? undefined : (value ?? 0) > redAbove ? THEME.loss : THEME.gain;
        return (
          <div key={name} className="onchain-row">
            <span>{label}</span>
            <span style={{ color: colour }}>{(value == null ? '' : text(value)) + unit}</span>
          </div>
        );
      })}
    </div>
  );
}
