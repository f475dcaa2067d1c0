import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi } from '../../api';
import { AfricanMarketsPanel } from './AfricanMarketsPanel';
import { readAfricanBoard } from '../../api/model/markets';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const GREEN = 'rgb(0, 255, 136)';
const RED = 'rgb(255, 68, 68)';
const YELLOW = 'rgb(255, 204, 0)';
const HINT = 'Data loading... yfinance may need a moment.';

const stock = (symbol: string, fields: object = {}) => ({
  symbol,
  name: `${symbol} Holdings`,
  exchange: 'JSE',
  country: 'South Africa',
  currency: 'ZAR',
  signal: 'BUY',
  current_price: 12.3,
  daily_change_pct: 0,
  monthly_projection: {
    projected_next_month_pct: -0.04,
    projected_low_pct: -6.25,
    projected_high_pct: 5.56,
    ytd_return_pct: 14.44,
    avg_monthly_return_pct: 1.25,
    positive_months_pct: 66.5,
  },
  technical: { rsi: 54.36, support: 11.5, resistance: 13.25, trend: 'UPTREND' },
  ai_analysis: 'Momentum remains positive.',
  ...fields,
});

async function show(data: unknown[]) {
  vi.spyOn(analyticsApi, 'getAfricanAnalysis').mockResolvedValue(readAfricanBoard({ data }));
  const view = render(<AfricanMarketsPanel />);
  await screen.findByText('African Stock Exchanges');
  return view;
}

const cards = () => screen.queryAllByRole('button');
const detailHeading = () => screen.queryByRole('heading', { level: 3 });
const detail = (container: HTMLElement) => container.querySelector<HTMLElement>('.african-detail');
const texts = (root: Element, selector: string) => Array.from(root.querySelectorAll(selector), (e) => e.textContent);

describe('AfricanMarketsPanel states', () => {
  it('shows the description and one card per entry, with no hint and no detail', async () => {
    await show([stock('NPN'), stock('MTN')]);
    screen.getByText('JSE · NGX · BRVM · GSE — daily analysis + monthly projections');
    expect(cards().map((card) => card.getAttribute('aria-pressed'))).toEqual(['false', 'false']);
    expect(screen.queryByText(HINT)).toBeNull();
    expect(detailHeading()).toBeNull();
  });

  it.each([
    ['an answer without data', () => Promise.resolve(readAfricanBoard({}))],
    ['an empty data array', () => Promise.resolve(readAfricanBoard({ data: [] }))],
    ['data that is not an array', () => Promise.resolve(readAfricanBoard({ data: 'pending' }))],
    ['an answer that is no object', () => Promise.resolve(readAfricanBoard('pending'))],
  ])('shows the header and the hint, no card and no detail, for %s', async (_, reply) => {
    vi.spyOn(analyticsApi, 'getAfricanAnalysis').mockImplementation(reply);
    render(<AfricanMarketsPanel />);
    expect((await screen.findByText(HINT)).className).toBe('empty-hint');
    screen.getByRole('heading', { level: 2, name: 'African Stock Exchanges' });
    expect(cards()).toHaveLength(0);
    expect(detailHeading()).toBeNull();
  });

  it('leaves out entries marked with an error, and shows no hint when all of them are', async () => {
    const { container } = await show([
      stock('A', { error: 'no data from yfinance' }),
      stock('B', { error: '' }),
      stock('C', { error: null }),
      'garbage',
    ]);
    expect(texts(container, '.african-name')).toEqual(['B Holdings', 'C Holdings']);
    cleanup();

    await show(['A', 'B', 'C'].map((s) => stock(s, { error: 'timeout' })));
    expect(cards()).toHaveLength(0);
    expect(screen.queryByText(HINT)).toBeNull();
  });
});

describe('AfricanMarketsPanel cards', () => {
  it('writes name, meta, signal, price, change and projection', async () => {
    await show([stock('NPN', { current_price: 12.3, daily_change_pct: 0 })]);
    const [card] = cards();
    expect(texts(card, '.african-card-top *')).toEqual([
      'NPN HoldingsJSE · South Africa · ZAR',
      'NPN Holdings',
      'JSE · South Africa · ZAR',
      'BUY',
    ]);
    expect(card.querySelector('.african-price')!.textContent).toBe('12.30');
    const change = card.querySelector('.african-change')!;
    expect([change.textContent, change.className]).toEqual(['+0.00%', 'african-change pos']);
    // -0.04 rounds to 0.0 but stays below zero: no "+", red.
    const projection = card.querySelector('.african-projection')!;
    expect(projection.textContent).toBe('Projection: -0.0% this month');
    expect(projection.querySelector('strong')!.style.color).toBe(RED);
  });

  it.each([
    ['BUY', GREEN],
    ['SELL', RED],
    ['HOLD', YELLOW],
    ['constructor', YELLOW],
  ])('colours the signal %s on the card and in the detail header', async (signal, colour) => {
    const { container } = await show([stock('X', { signal })]);
    await userEvent.click(screen.getByText('X Holdings'));
    const marks = [container.querySelector('.african-signal')!, container.querySelector('.african-signal-big')!];
    expect(marks.map((mark) => [mark.textContent, (mark as HTMLElement).style.color])).toEqual([
      [signal, colour],
      [signal, colour],
    ]);
  });

  it.each([
    [-1.234, '-1.23%', 'neg', 0.05, '+0.1%', GREEN],
    [2.345, '+2.35%', 'pos', -12.35, '-12.3%', RED],
    [-0.001, '-0.00%', 'neg', 0, '+0.0%', GREEN],
  ])(
    'daily change %s reads %s (%s); projection %s reads %s',
    async (change, changeText, tone, projected, projectedText, colour) => {
      const { container } = await show([
        stock('X', { daily_change_pct: change, monthly_projection: { projected_next_month_pct: projected } }),
      ]);
      const line = container.querySelector('.african-change')!;
      expect([line.textContent, line.className]).toEqual([changeText, `african-change ${tone}`]);
      const value = container.querySelector<HTMLElement>('.african-projection strong')!;
      expect([value.textContent, value.style.color]).toEqual([projectedText, colour]);
    },
  );
});

describe('AfricanMarketsPanel selection and detail', () => {
  it('opens the chosen card in the detail column and moves the mark when another is chosen', async () => {
    await show([stock('A'), stock('B', { signal: 'SELL' })]);
    const [a, b] = cards();
    await userEvent.click(screen.getByText('A Holdings'));
    expect([a.className, b.className]).toEqual(['african-card active', 'african-card']);
    expect(screen.getByRole('button', { pressed: true })).toBe(a);
    expect(detailHeading()!.textContent).toBe('A Holdings');

    await userEvent.click(screen.getByText('SELL'));
    expect([a.className, b.className]).toEqual(['african-card', 'african-card active']);
    expect(screen.getByRole('button', { pressed: true })).toBe(b);
    expect(detailHeading()!.textContent).toBe('B Holdings');

    // Choosing the selected card again changes nothing.
    await userEvent.click(b);
    expect(b.className).toBe('african-card active');
    expect(screen.getAllByRole('heading', { level: 3 })).toHaveLength(1);
  });

  it('shows the full figures of the selected entry', async () => {
    const { container } = await show([stock('NPN')]);
    await userEvent.click(cards()[0]);
    const column = detail(container)!;
    expect(
      Array.from(column.querySelectorAll('.detail-box'), (box) => [
        box.querySelector('.detail-label')!.textContent,
        box.querySelector('.detail-value')!.textContent,
        box.querySelector('.detail-value')!.className,
      ]),
    ).toEqual([
      ['Current Price', '12.3000 ZAR', 'detail-value'],
      ['Daily Change', '+0.00%', 'detail-value pos'],
      ['YTD Return', '+14.4%', 'detail-value pos'],
      ['RSI(14)', '54.4', 'detail-value'],
    ]);
    expect(column.querySelector('.proj-title')!.textContent).toBe('Monthly Projection');
    const pct = column.querySelector<HTMLElement>('.proj-pct')!;
    expect([pct.textContent, pct.style.color]).toEqual(['-0.0%', RED]);
    expect(column.querySelector('.proj-range')!.textContent).toBe('Range: -6.2% to +5.6%');
    expect(texts(column, '.proj-stats > span')).toEqual(['Avg monthly: 1.3%', 'Positive months: 67%']);
    expect(texts(column, '.ai-analysis-box > *')).toEqual(['🤖 AI Analysis', 'Momentum remains positive.']);
    expect(
      Array.from(column.querySelectorAll('.sr-item'), (item) => [
        item.querySelector('.sr-label')!.textContent,
        item.querySelector('.sr-val')!.textContent,
        item.querySelector('.sr-val')!.className,
      ]),
    ).toEqual([
      ['Support', '11.5000', 'sr-val neg'],
      ['Resistance', '13.2500', 'sr-val pos'],
      ['Trend', 'UPTREND', 'sr-val'],
    ]);
  });

  it('keeps the minus of a negative high end instead of reading "+-"', async () => {
    const { container } = await show([
      stock('X', {
        monthly_projection: { projected_low_pct: -8, projected_high_pct: -1.26, projected_next_month_pct: -4 },
      }),
    ]);
    await userEvent.click(cards()[0]);
    expect(container.querySelector('.proj-range')!.textContent).toBe('Range: -8.0% to -1.3%');
  });

  it('shows a dash for every missing or mistyped figure', async () => {
    const { container } = await show([
      { symbol: 'X', name: 'Bare', current_price: '12', monthly_projection: 'soon', technical: { rsi: null } },
    ]);
    const [card] = cards();
    expect(texts(card, '.african-price-row > span')).toEqual(['—', '—']);
    expect(card.querySelector('.african-projection')!.textContent).toBe('Projection: — this month');

    await userEvent.click(card);
    const column = detail(container)!;
    expect(texts(column, '.detail-value')).toEqual(['—', '—', '—', '—']);
    expect(column.querySelector('.proj-range')!.textContent).toBe('Range: — to —');
    expect(texts(column, '.proj-stats > span')).toEqual(['Avg monthly: —', 'Positive months: —']);
    expect(texts(column, '.sr-val')).toEqual(['—', '—', '']);
  });
});
