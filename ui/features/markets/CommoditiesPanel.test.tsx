import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi } from '../../api';
import { CommoditiesPanel } from './CommoditiesPanel';
import { readCommodities } from '../../api/model/markets';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const GREEN = 'rgb(0, 255, 136)';
const RED = 'rgb(255, 68, 68)';

async function show(commodities: unknown) {
  vi.spyOn(analyticsApi, 'getCommodities').mockResolvedValue(readCommodities({ commodities }));
  const view = render(<CommoditiesPanel />);
  await screen.findByText('Commodities & Metals');
  return view;
}

const cards = (container: HTMLElement) => Array.from(container.querySelectorAll<HTMLElement>('.commodity-card'));
const line = (card: HTMLElement, name: string) => card.querySelector<HTMLElement>(`.commodity-${name}`)!;

describe('CommoditiesPanel states', () => {
  it('shows one card per entry in the order sent', async () => {
    const { container } = await show([{ symbol: 'XAU/USD' }, { symbol: 'CORN/USD' }, { symbol: 'NG/USD' }]);
    expect(cards(container).map((card) => line(card, 'name').textContent)).toEqual(['XAU', 'CORN', 'NG']);
  });

  it.each([
    ['an answer without commodities', () => Promise.resolve(readCommodities({}))],
    ['an answer that is not an object', () => Promise.resolve(readCommodities(null))],
  ])('shows the header above an empty grid, with no message, for %s', async (_, reply) => {
    vi.spyOn(analyticsApi, 'getCommodities').mockImplementation(reply);
    const { container } = render(<CommoditiesPanel />);
    await screen.findByRole('heading', { level: 2, name: 'Commodities & Metals' });
    expect(cards(container)).toHaveLength(0);
    // Icon and title only: no error text, no hint.
    expect(container.textContent).toBe('🏅Commodities & Metals');
  });
});

describe('CommoditiesPanel cards', () => {
  it.each([
    ['XAU/USD', '🥇', 'XAU'],
    ['XAG/USD', '🥈', 'XAG'],
    ['WTI/USD', '\u{1F6E2}\uFE0F', 'WTI'],
    ['NG/USD', '🔥', 'NG'],
    ['XPT/USD', '\u2697\uFE0F', 'XPT'],
    ['XPD/USD', '\u2699\uFE0F', 'XPD'],
    ['CORN/USD', '🌽', 'CORN'],
    ['WHEAT/USD', '🌾', 'WHEAT'],
    ['COPPER/USD', '📊', 'COPPER'],
    ['xau/usd', '📊', 'xau/usd'],
    ['BRENT', '📊', 'BRENT'],
    ['USD/USD/USD', '📊', 'USD/USD'],
    ['constructor', '📊', 'constructor'],
  ])('%s gets the icon %s and the name %s', async (symbol, icon, name) => {
    const { container } = await show([{ symbol }]);
    const [card] = cards(container);
    expect([line(card, 'icon').textContent, line(card, 'name').textContent]).toEqual([icon, name]);
  });

  it.each([
    [2345.5, 0, 0.5, '$2345.50', 'YTD +0.0%', 'pos', '+0.5%', GREEN],
    [0.125, -0.04, -2.5, '$0.13', 'YTD -0.0%', 'neg', '-2.5%', RED],
    [1e6, 12.34, -0.04, '$1000000.00', 'YTD +12.3%', 'pos', '-0.0%', RED],
    [undefined, undefined, undefined, '—', 'YTD —', 'pos', '—', GREEN],
    ['2345', null, 'up', '—', 'YTD —', 'pos', '—', GREEN],
  ])(
    'price %j, YTD %j, projection %j read %s, %s (%s), %s',
    async (current_price, ytd_return_pct, projected_next_month_pct, price, ytd, tone, projected, colour) => {
      const { container } = await show([
        { symbol: 'XAU/USD', current_price, ytd_return_pct, projected_next_month_pct },
      ]);
      const [card] = cards(container);
      expect(line(card, 'price').textContent).toBe(price);
      expect([line(card, 'change').textContent, line(card, 'change').className]).toEqual([
        ytd,
        `commodity-change ${tone}`,
      ]);
      expect(line(card, 'proj').textContent).toBe(`Next month: ${projected}`);
      expect(line(card, 'proj').querySelector('span')!.style.color).toBe(colour);
    },
  );

  it('skips entries that are not objects', async () => {
    const { container } = await show([null, 'XAU/USD', { symbol: 'XAG/USD' }]);
    expect(cards(container).map((card) => line(card, 'name').textContent)).toEqual(['XAG']);
  });
});
