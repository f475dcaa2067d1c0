import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi, RequestError } from '../../api';
import type { RequestState } from '../../components/useRequest';
import { AnalyticsPage } from './AnalyticsPage';

const shared = (state: RequestState<null> = { kind: 'loaded', data: null }, reload = vi.fn()) => ({ state, reload });
const BOXES = ['My Performance (30 days)', 'Top Assets (3 days)'];
const box = (name: string) => screen.getByRole('heading', { name }).parentElement!;

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('AnalyticsPage', () => {
  it('shows both notes before the shared data has loaded, and asks for no backtest', () => {
    const backtest = vi.spyOn(analyticsApi, 'getBacktest');
    render(<AnalyticsPage performance={undefined} rankings={[]} load={shared()} />);
    expect(screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent)).toEqual([
      'My Performance (30 days)',
      'Top Assets (3 days)',
      'Backtesting Engine',
    ]);
    screen.getByText('No performance data available');
    screen.getByText('No ranking data. Minimum 3 trades per asset required.');
    screen.getByRole('button', { name: '▶ Run Backtest' });
    expect(backtest).not.toHaveBeenCalled();
  });

  it('hands the shared summary and rankings to their boxes', () => {
    render(
      <AnalyticsPage
        performance={{ total_trades: 7, win_rate: 0.5 }}
        rankings={[{ symbol: 'SOL/USDT' }]}
        load={shared()}
      />,
    );
    const [performanceBox, rankingsBox] = BOXES.map(box);
    expect(within(performanceBox).getByText('Win Rate').previousElementSibling!.textContent).toBe('50.0%');
    within(rankingsBox).getByRole('cell', { name: 'SOL/USDT' });
  });

  const DOWN = new RequestError('Network Error');
  it.each<[string, RequestState<null>, string, string | null]>([
    ['a failed first load', { kind: 'failed', error: DOWN }, "Couldn't load — the service could not be reached.", null],
    [
      'a failed reload',
      { kind: 'loaded', data: null, asOf: new Date(new Date().setHours(5, 47)), refreshError: DOWN },
      "as of 05:47 — couldn't refresh",
      'Win Rate',
    ],
  ])('after %s says so in both boxes, with a Retry that reloads the shared data', (_case, state, said, kept) => {
    const reload = vi.fn();
    render(
      <AnalyticsPage performance={{ total_trades: 7, win_rate: 0.5 }} rankings={[]} load={shared(state, reload)} />,
    );
    for (const name of BOXES) {
      within(box(name)).getByText(said);
      fireEvent.click(within(box(name)).getByRole('button', { name: 'Retry' }));
    }
    expect(reload).toHaveBeenCalledTimes(2);
    expect(within(box(BOXES[0])).queryByText('Win Rate')?.textContent ?? null).toBe(kept);
    expect(screen.queryByText('No performance data available')).toBeNull();
  });
});
