import { useEffect, useState } from 'react';
import { paperApi, type TradingSignal } from '../../api';
import { signalKey } from '../../api/signal';
import { asArray, asNumber, asRecord, asString } from '../../api/read';
import { leadingNumber } from '../../format/leadingNumber';
import { fixedAwayFromZero, formatConfidence, grouped, plainNumber, plusSign } from '../../format/number';
import { holdWhilePointed, useReleaseOnUnmount } from '../signals/holdWhilePointed';
import { SideBadge } from '../../components/SideBadge';
import { useShown } from '../../components/useShown';
import { TableHead } from '../../components/TableHead';
import { TabList } from '../../components/TabList';

type Fields = Record<string, unknown>;
type Id = number | string;

/** Nothing until the first reload succeeds; then the figures and trades it brought. */
type Account = { balance: Fields; trades: Fields[] } | undefined;

/** How many signals are offered for a paper trade: the newest directional ones. */
export const PAPER_OFFERS = 5;
export const isOffered = (signal: TradingSignal) => signal.signal_type !== 'NEUTRAL';

// Heading, field, colour.
const PRICE_COLUMNS: [string, string, string?][] = [
  ['Entry', 'entry_price'],
  ['SL', 'stop_loss', 'var(--red)'],
  ['TP1', 'take_profit_1', 'var(--green)'],
];

const TABS = [
  ['open', 'Open'],
  ['closed', 'Closed'],
] as const;

const EMPTY_HINTS = {
  open: 'No open paper trades. Open one from a signal above.',
  closed: 'No closed trades yet.',
};

const idOf = (record: Fields): Id | undefined => asNumber(record.id) ?? asString(record.id);

const gainColour = (v: number) => (v >= 0 ? 'var(--green)' : 'var(--red)');

const orDash = (v: number | undefined, text: (v: number) => string) => (v === undefined ? '—' : text(v));

const signedFixed2 = (v: number) => plusSign(v, true) + fixedAwayFromZero(v, 2);

/** A missing price leaves its cell empty. */
const price4 = (v: unknown) => {
  const price = asNumber(v);
  return price === undefined ? '' : fixedAwayFromZero(price, 4);
};

interface PaperTradingPanelProps {
  signals: TradingSignal[];
  /** Told while the pointer is over the offered signals, so that new ones wait and none moves under it. */
  onHold?: (hold: boolean) => void;
}

export function PaperTradingPanel({ signals, onHold }: PaperTradingPanelProps) {
  const [account, setAccount] = useState<Account>();
  const [tab, setTab] = useState<'open' | 'closed'>('open');
  const [openingId, setOpeningId] = useState<Id>();
  const shown = useShown();
  useReleaseOnUnmount(onHold);

  // Either answer failing leaves everything as it was; nothing is shown or logged.
  const reload = async () => {
    if (!shown.current) return;
    try {
      const [balance, trades] = await Promise.all([paperApi.getBalance(), paperApi.getTrades()]);
      setAccount({
        balance: asRecord(balance) ?? {},
        trades: asArray(trades).flatMap<Fields>((t) => asRecord(t) ?? []),
      });
    } catch {
      // silent
    }
  };

  useEffect(() => {
    void reload();
  }, []);

  // The marker stays through the reload, so "..." lasts until the new trade is listed.
  const open = async (id: Id) => {
    setOpeningId(id);
    try {
      await paperApi.openFromSignal(id);
      await reload();
    } catch (error) {
      console.error('Paper trade failed:', error);
    } finally {
      setOpeningId(undefined);
    }
  };

  const close = async (trade: Fields, id: Id) => {
    const entry = asNumber(trade.entry_price);
    const answer = window.prompt(
      `Close ${asString(trade.symbol) ?? ''} at what price?`,
      entry === undefined ? '' : plainNumber(entry),
    );
    const price = leadingNumber(answer ?? '');
    // Cancelled, empty, 0 or no number at all: nothing to send.
    if (!price) return;
    try {
      await paperApi.close(id, price);
      await reload();
    } catch (error) {
      console.error('Paper trade close failed:', error);
    }
  };

  const trades = account?.trades ?? [];
  const lists = {
    open: trades.filter((t) => t.status === 'OPEN'),
    closed: trades.filter((t) => t.status !== 'OPEN'),
  };
  const shownTrades = lists[tab];
  const closedTab = tab === 'closed';
  const priceColumns: typeof PRICE_COLUMNS = closedTab ? [...PRICE_COLUMNS, ['Exit', 'exit_price']] : PRICE_COLUMNS;
  const offered = signals.filter(isOffered).slice(0, PAPER_OFFERS);
  const openingKey = signalKey(openingId);

  return (
    <div className="paper-panel">
      <div className="section-header">
        <span className="section-icon">📋</span>
        <h3 aria-level={2}>Paper Trading</h3>
        <span className="section-badge">Simulation</span>
      </div>
      <p className="section-desc">Simule des trades sans argent réel — valide une stratégie avant de passer en live</p>

      {account && <BalanceRow balance={account.balance} />}

      {offered.length > 0 && (
        <div className="paper-signals" {...holdWhilePointed(onHold)}>
          <div className="paper-sig-title">Open paper trade from AI signal:</div>
          {offered.map((signal, index) => {
            const id = idOf(signal);
            const key = signalKey(id);
            const busy = key !== undefined && key === openingKey;
            return (
              // Keyed by identity, so a row and its button stay with their signal when others arrive.
              <div key={key ?? `#${index}`} className="paper-sig-row">
                <SideBadge value={signal.signal_type} long="LONG" />
                <span className="sm-symbol">{asString(signal.symbol)}</span>
                <span className="sm-date">{`${asString(signal.timeframe) ?? ''} · ${formatConfidence(signal.confidence)}% conf`}</span>
                <button
                  type="button"
                  className="quick-chip"
                  disabled={busy || id === undefined}
                  onClick={() => open(id!)}
                >
                  {busy ? '...' : '+ Paper'}
                </button>
              </div>
            );
          })}
        </div>
      )}

      <TabList
        label="Paper trades"
        style={{ marginTop: 16 }}
        tabs={TABS.map(([key, label]) => [key, `${label} (${lists[key].length})`] as const)}
        active={tab}
        onSelect={setTab}
      />
      {shownTrades.length === 0 && <p className="empty-hint">{EMPTY_HINTS[tab]}</p>}
      <div className="sm-table-wrap">
        {shownTrades.length > 0 && (
          <table className="sm-table">
            <TableHead
              titles={['Symbol', 'Dir', ...priceColumns.map(([heading]) => heading), closedTab ? 'PnL' : 'Action']}
            />
            <tbody>
              {shownTrades.map((trade, index) => {
                const id = idOf(trade);
                const pnl = asNumber(trade.pnl_pct);
                return (
                  <tr key={id ?? `#${index}`}>
                    <td className="sm-symbol">{asString(trade.symbol)}</td>
                    <td>
                      <SideBadge value={trade.direction} long="LONG" />
                    </td>
                    {priceColumns.map(([, field, colour]) => (
                      <td key={field} style={{ color: colour }}>
                        {price4(trade[field])}
                      </td>
                    ))}
                    {closedTab ? (
                      <td style={{ fontWeight: 600, color: pnl === undefined ? undefined : gainColour(pnl) }}>
                        {pnl === undefined ? '' : `${signedFixed2(pnl)}%`}
                      </td>
                    ) : (
                      <td>
                        <button
                          type="button"
                          className="quick-chip"
                          disabled={id === undefined}
                          onClick={() => close(trade, id!)}
                        >
                          Close
                        </button>
                      </td>
                    )}
                  </tr>
                );
              })}
            </tbody>
          </table>
        )}
      </div>
    </div>
  );
}

function BalanceRow({ balance }: { balance: Fields }) {
  const figure = (field: string) => asNumber(balance[field]);
  const pnl = figure('total_pnl_usdt');
  const pct = figure('total_pnl_pct');
  const tiles: [string, string, string?][] = [
    [orDash(figure('current_balance'), (v) => '$' + grouped(v, 2)), 'Virtual Balance'],
    [
      `${orDash(pnl, (v) => plusSign(v, true) + '$' + fixedAwayFromZero(v, 2))} (${orDash(pct, signedFixed2)}%)`,
      'Total PnL',
      pnl === undefined ? undefined : gainColour(pnl),
    ],
    [orDash(figure('win_rate'), (v) => formatConfidence(v) + '%'), 'Win Rate'],
    [`${orDash(figure('open_trades'), String)} open · ${orDash(figure('closed_trades'), String)} closed`, 'Trades'],
  ];
  return (
    <div className="paper-balance-row">
      {tiles.map(([value, label, colour]) => (
        <div key={label} className="paper-metric">
          <div className="paper-metric-val" style={{ color: colour }}>
            {value}
          </div>
          <div className="paper-metric-label">{label}</div>
        </div>
      ))}
    </div>
  );
}
