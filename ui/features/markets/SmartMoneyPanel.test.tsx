import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi, RequestError } from '../../api';
import { SmartMoneyPanel } from './SmartMoneyPanel';
import { readSmartMoney } from '../../api/model/markets';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const ANSWER = {
  cot: {
    'XAU/USD': {
      report_date: '2025-03-04',
      net_position: 12345,
      net_change_wk: 0,
      bias: 'BULLISH',
      momentum: 'STRONG_UP_MOVE',
      signal: 'LONG',
    },
    'EUR/USD': {
      report_date: '2025-03-04',
      net_position: 0,
      net_change_wk: -1500,
      bias: 'BEARISH',
      momentum: 'FADING',
      signal: 'SHORT',
    },
    'BTC/USDT': {
      report_date: '2025-03-04',
      net_position: -2500,
      net_change_wk: 300,
      bias: 'MIXED',
      momentum: 'FLAT',
      signal: 'NEUTRAL',
    },
  },
  top_funds: [
    {
      cik: '0001067983',
      name: 'Berkshire Hathaway',
      fund: 'Berkshire Hathaway Inc',
      holdings: Array.from({ length: 8 }, (_, i) => ({
        name: `Holding ${i + 1}`,
        value_k: [2500, 1234567][i] ?? 1000,
      })),
    },
    {
      cik: '0001350694',
      name: 'Bridgewater',
      fund: 'Bridgewater Associates',
      error: 'EDGAR rate limit',
      holdings: [{ name: 'X', value_k: 1 }],
    },
    { cik: '0001037389', name: 'Renaissance', fund: 'Renaissance Technologies' },
  ],
  whale: {
    fear_greed: { value: 72, label: 'Greed' },
    long_short_ratios: { 'BTC/USDT': { long_pct: 58.2, short_pct: 41.8, signal: 'LONG' } },
    funding_rates: {
      'BTC/USDT': { rate: 0.0125, annualized_pct: 13.69, signal: 'SHORT' },
      'ETH/USDT': { rate: 0, annualized_pct: 0, signal: 'NEUTRAL' },
    },
  },
  alignment: {
    'BTC/USDT': {
      ai_signal: 'LONG',
      verdict: 'CONFIRMED',
      agreement_pct: 75,
      votes_agree: 3,
      votes_total: 4,
      sources: ['COT', 'Funding', 'L/S Ratio'],
    },
  },
  generated_at: '2025-03-07T14:05:09',
};

async function showPanel(answer: unknown = ANSWER) {
  const getSmartMoney = vi.spyOn(analyticsApi, 'getSmartMoney').mockResolvedValue(readSmartMoney(answer));
  const view = render(<SmartMoneyPanel />);
  await act(async () => {});
  return { ...view, getSmartMoney };
}

const openTab = (name: string) => userEvent.click(screen.getByText(name));
const texts = (root: Element, selector: string) =>
  Array.from(root.querySelectorAll(selector), (element) => element.textContent);
const colour = (element: Element | null) => (element as HTMLElement).style.color;

describe('SmartMoneyPanel frame', () => {
  it('shows the description, the four tabs with COT selected, and the footer', async () => {
    await showPanel();
    screen.getByText(
      'CFTC COT · SEC EDGAR 13F · Crypto Whale Sentiment — compare AI signals vs. institutional positioning',
    );
    screen.getByRole('tablist', { name: 'Smart money sources' });
    const tabs = screen.getAllByRole('tab');
    expect(tabs.map((tab) => [tab.textContent, tab.className, tab.getAttribute('aria-selected')])).toEqual([
      ['📊 COT Positioning', 'sm-tab active', 'true'],
      ['🏛 Top Funds 13F', 'sm-tab', 'false'],
      ['🐋 Whale Sentiment', 'sm-tab', 'false'],
      ['🎯 AI Alignment', 'sm-tab', 'false'],
    ]);
    screen.getByText(
      'Data: CFTC (free) · SEC EDGAR (free) · Alternative.me · Binance Futures · Updated ' +
        new Date(2025, 2, 7, 14, 5, 9).toLocaleTimeString(),
    );
  });

  it.each([undefined, '', 'soon'])('leaves the time out of the footer for generated_at %j', async (generatedAt) => {
    await showPanel({ ...ANSWER, generated_at: generatedAt });
    screen.getByText('Data: CFTC (free) · SEC EDGAR (free) · Alternative.me · Binance Futures');
  });

  it('switches tabs from the stored answer without asking again', async () => {
    const { container, getSmartMoney } = await showPanel();
    await openTab('🏛 Top Funds 13F');
    expect(screen.getByRole('tab', { selected: true }).textContent).toBe('🏛 Top Funds 13F');
    expect(screen.getByText('📊 COT Positioning').className).toBe('sm-tab');
    expect(screen.queryByRole('table')).toBeNull();
    expect(container.querySelectorAll('.sm-fund-card')).toHaveLength(3);
    await openTab('📊 COT Positioning');
    screen.getByRole('table');
    expect(getSmartMoney).toHaveBeenCalledTimes(1);
  });

  it('loads again and opens on the COT tab when shown again', async () => {
    const { unmount, getSmartMoney } = await showPanel();
    await openTab('🏛 Top Funds 13F');
    unmount();
    render(<SmartMoneyPanel />);
    await act(async () => {});
    expect(getSmartMoney).toHaveBeenCalledTimes(2);
    expect(screen.getByRole('tab', { selected: true }).textContent).toBe('📊 COT Positioning');
  });

  it("shows the service's detail under the title when the load fails", async () => {
    const error = new RequestError('Request failed with status code 503', 503, { detail: 'CFTC upstream timed out' });
    vi.spyOn(analyticsApi, 'getSmartMoney').mockRejectedValue(error);
    const { container } = render(<SmartMoneyPanel />);
    await act(async () => {});
    screen.getByRole('heading', { level: 2, name: 'Smart Money Tracker' });
    expect(container.querySelector('.request-failure')!.textContent).toBe('CFTC upstream timed outRetry');
    expect(screen.queryByRole('tablist')).toBeNull();
  });

  it('draws nothing for an answer that is no object', async () => {
    const { container } = await showPanel('upstream busy');
    expect(container.innerHTML).toBe('');
  });
});

describe('SmartMoneyPanel COT tab', () => {
  it('writes one row per market in arrival order with signs, grouping and colours', async () => {
    const { container } = await showPanel();
    screen.getByText('CFTC Commitments of Traders — net speculative (non-commercial) positions. Positive = net long.');
    expect(screen.getAllByRole('columnheader').map((title) => title.textContent)).toEqual([
      'Symbol',
      'Report Date',
      'Net Position',
      'Wk Change',
      'Bias',
      'Momentum',
      'Signal',
    ]);
    const rows = Array.from(container.querySelectorAll('tbody tr'), (row) =>
      Array.from(row.children as HTMLCollectionOf<HTMLElement>, (cell) => [
        cell.textContent,
        cell.style.color || cell.className,
      ]),
    );
    const grouped = (v: number) => v.toLocaleString();
    expect(rows).toEqual([
      [
        ['XAU/USD', 'sm-symbol'],
        ['2025-03-04', 'sm-date'],
        [`+${grouped(12345)}`, 'var(--green)'],
        ['0', 'var(--text-muted)'],
        ['BULLISH', 'var(--green)'],
        ['STRONG UP MOVE', 'sm-momentum'],
        ['LONG', ''],
      ],
      [
        ['EUR/USD', 'sm-symbol'],
        ['2025-03-04', 'sm-date'],
        ['0', 'var(--red)'],
        [grouped(-1500), 'var(--red)'],
        ['BEARISH', 'var(--red)'],
        ['FADING', 'sm-momentum'],
        ['SHORT', ''],
      ],
      [
        ['BTC/USDT', 'sm-symbol'],
        ['2025-03-04', 'sm-date'],
        [grouped(-2500), 'var(--red)'],
        ['+300', 'var(--green)'],
        ['MIXED', 'var(--text-muted)'],
        ['FLAT', 'sm-momentum'],
        ['NEUTRAL', ''],
      ],
    ]);
    expect(Array.from(container.querySelectorAll('tbody .sm-badge'), (badge) => badge.className)).toEqual([
      'sm-badge sm-badge-long',
      'sm-badge sm-badge-short',
      'sm-badge sm-badge-neutral',
    ]);
    expect(container.querySelector('tbody td:nth-child(3)')!.className).toBe('sm-net');
  });

  it.each([{}, [], undefined])('shows the hint for COT data %j', async (cot) => {
    await showPanel({ ...ANSWER, cot });
    screen.getByText('COT data unavailable — CFTC API may be slow. Try again in a moment.');
  });
});

describe('SmartMoneyPanel funds tab', () => {
  it('lists the first five holdings in millions, counts all of them, and marks a fund without data', async () => {
    const { container } = await showPanel();
    await openTab('🏛 Top Funds 13F');
    screen.getByText('SEC EDGAR 13F quarterly filings — most recent holdings (top 10 positions by value).');
    const [berkshire, bridgewater, renaissance] = Array.from(container.querySelectorAll('.sm-fund-card'));

    expect(texts(berkshire, '.sm-fund-name, .sm-fund-org, .sm-fund-ok')).toEqual([
      'Berkshire Hathaway',
      'Berkshire Hathaway Inc',
      '8 holdings',
    ]);
    const rows = Array.from(berkshire.querySelectorAll('.sm-holding-row'), (row) => texts(row, 'span'));
    expect(rows).toEqual([
      ['#1', 'Holding 1', '$2.5M'],
      ['#2', 'Holding 2', '$1234.6M'],
      ['#3', 'Holding 3', '$1.0M'],
      ['#4', 'Holding 4', '$1.0M'],
      ['#5', 'Holding 5', '$1.0M'],
    ]);

    expect(within(bridgewater as HTMLElement).getByText('Unavailable').className).toBe('sm-fund-err');
    within(bridgewater as HTMLElement).getByText('EDGAR rate limit');
    expect(bridgewater.querySelector('.sm-holdings')).toBeNull();
    expect(bridgewater.querySelector('.sm-fund-ok')).toBeNull();

    // Neither error nor holdings: an empty list.
    within(renaissance as HTMLElement).getByText('0 holdings');
  });

  it('gives an empty grid without message for no funds', async () => {
    const { container } = await showPanel({ ...ANSWER, top_funds: 'n/a' });
    await openTab('🏛 Top Funds 13F');
    expect(container.querySelector('.sm-funds-grid')!.children).toHaveLength(0);
  });
});

describe('SmartMoneyPanel whale tab', () => {
  it('draws the index card, the long/short rows and the funding rates', async () => {
    const { container } = await showPanel();
    await openTab('🐋 Whale Sentiment');
    expect(texts(container, '.sm-fg-card > *')).toEqual(['Fear & Greed Index', '72', 'Greed']);
    expect(colour(screen.getByText('72'))).toBe('var(--red)');
    expect(texts(container, '.sm-subsection-title')).toEqual([
      'Long/Short Ratios (Coinglass)',
      'Funding Rates (Binance)',
    ]);
    expect(container.querySelectorAll('.sm-subsection-title')[1].className).toBe(
      'sm-subsection-title sm-funding-title',
    );

    const ratio = container.querySelector('.sm-ls-row')!;
    expect(texts(ratio, ':scope > span')).toEqual(['BTC/USDT', '58.2% L', '41.8% S', 'LONG']);
    const bars = ratio.querySelectorAll<HTMLElement>('.sm-ls-bar-wrap > div');
    expect(Array.from(bars, (bar) => [bar.className, bar.style.width])).toEqual([
      ['sm-ls-bar-long', '58.2%'],
      ['sm-ls-bar-short', '41.8%'],
    ]);

    const funding = Array.from(container.querySelectorAll('.sm-fr-row'), (row) =>
      Array.from(row.children as HTMLCollectionOf<HTMLElement>, (part) => [
        part.textContent,
        part.style.color || part.className,
      ]),
    );
    expect(funding).toEqual([
      [
        ['BTC/USDT', 'sm-ls-sym'],
        ['+0.0125%', 'var(--green)'],
        ['(+13.7% ann.)', 'sm-fr-ann'],
        ['SHORT', 'sm-badge sm-badge-short'],
      ],
      [
        ['ETH/USDT', 'sm-ls-sym'],
        ['0.0000%', 'var(--red)'],
        ['(0.0% ann.)', 'sm-fr-ann'],
        ['NEUTRAL', 'sm-badge sm-badge-neutral'],
      ],
    ]);
  });

  it.each([undefined, null])('drops the index card for fear_greed %j and shows the empty hint', async (fearGreed) => {
    const { container } = await showPanel({
      ...ANSWER,
      whale: { fear_greed: fearGreed, long_short_ratios: {}, funding_rates: {} },
    });
    await openTab('🐋 Whale Sentiment');
    expect(container.querySelector('.sm-fg-card')).toBeNull();
    screen.getByText('Coinglass data unavailable (API key required for full access)');
    expect(container.querySelectorAll('.sm-fr-row')).toHaveLength(0);
  });

  it('shows the section titles for a whale block that is missing', async () => {
    const { container } = await showPanel({ ...ANSWER, whale: undefined });
    await openTab('🐋 Whale Sentiment');
    expect(texts(container, '.sm-subsection-title')).toHaveLength(2);
  });
});

describe('SmartMoneyPanel alignment tab', () => {
  it('shows the verdict, the agreement and the source chips of each symbol', async () => {
    const { container } = await showPanel();
    await openTab('🎯 AI Alignment');
    screen.getByText("How much do institutional/whale signals agree with Vireo's AI analysis?");
    const card = container.querySelector('.sm-align-card')!;
    expect(texts(card, '.sm-align-top > *')).toEqual(['BTC/USDT', 'LONG', 'CONFIRMED']);
    within(card as HTMLElement).getByText('75% agreement (3/4 sources)');
    expect(texts(card, '.sm-source-chip')).toEqual(['COT', 'Funding', 'L/S Ratio']);
    expect(colour(within(card as HTMLElement).getByText('CONFIRMED'))).toBe('var(--green)');
    const bar = card.querySelector<HTMLElement>('.sm-align-bar-fill')!;
    expect([bar.style.width, bar.style.background]).toEqual(['75%', 'var(--green)']);
  });

  it('shows its hint for no alignment while the other tabs keep their data', async () => {
    const { container } = await showPanel({ ...ANSWER, alignment: {} });
    await openTab('🎯 AI Alignment');
    screen.getByText('No recent AI signals to compare. Run signal analysis first.');
    await openTab('📊 COT Positioning');
    expect(container.querySelectorAll('tbody tr')).toHaveLength(3);
  });
});
