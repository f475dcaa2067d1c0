import { useState } from 'react';
import type { TradingSignal } from '../../api';
import type { Id, PaperTrade } from '../../api/model/paper';
import { PanelState } from '../../components/PanelState';
import { SectionHeader } from '../../components/SectionHeader';
import { TabList } from '../../components/TabList';
import { askClosePrice } from './askClosePrice';
import { BalanceTiles } from './BalanceTiles';
import { paperOffers } from './offers';
import { SignalOffers } from './SignalOffers';
import { TradesTable } from './TradesTable';
import { usePaperAccount } from './usePaperAccount';
import './paper.css';

type Tab = 'open' | 'closed';

const TABS = [
  ['open', 'Open'],
  ['closed', 'Closed'],
] as const;

interface PaperTradingPanelProps {
  signals: TradingSignal[];
  /** Told while the pointer is over the offered signals, so that new ones wait and none moves under it. */
  onHold?: (hold: boolean) => void;
}

export function PaperTradingPanel({ signals, onHold }: PaperTradingPanelProps) {
  const { account, openingKeys, openFailure, closeFailure, open, close } = usePaperAccount();
  const [tab, setTab] = useState<Tab>('open');

  // The trades are listed only once an answer came: before that, the figures' place says why.
  const loaded = account.state.kind === 'loaded' ? account.state.data : undefined;
  const trades = loaded?.trades ?? [];
  const lists: Record<Tab, PaperTrade[]> = {
    open: trades.filter((t) => t.open),
    closed: trades.filter((t) => !t.open),
  };
  const closeTrade = (trade: PaperTrade, id: Id) => {
    const price = askClosePrice(trade);
    if (price !== undefined) void close(id, price);
  };

  return (
    <div className="paper-panel surface-panel">
      <SectionHeader icon="📋" title="Paper Trading" badge="Simulation" />
      <p className="section-desc">Simule des trades sans argent réel — valide une stratégie avant de passer en live</p>
      <PanelState request={account} loading="Loading paper account...">
        {({ balance }) => <BalanceTiles balance={balance} />}
      </PanelState>
      <SignalOffers
        offers={paperOffers(signals)}
        openingKeys={openingKeys}
        failure={openFailure}
        onOpen={(id) => void open(id)}
        onHold={onHold}
      />
      {loaded && (
        <>
          <TabList
            label="Paper trades"
            tabs={TABS.map(([key, label]) => [key, `${label} (${lists[key].length})`] as const)}
            active={tab}
            onSelect={setTab}
          />
          <TradesTable trades={lists[tab]} closed={tab === 'closed'} failure={closeFailure} onClose={closeTrade} />
        </>
      )}
    </div>
  );
}
