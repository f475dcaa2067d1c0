import { cleanup, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi } from '../../api';
import { AnalyticsPage } from './AnalyticsPage';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('AnalyticsPage', () => {
  it('shows both notes before the shared data has loaded, and asks for no backtest', () => {
    const backtest = vi.spyOn(analyticsApi, 'getBacktest');
    render(<AnalyticsPage performance={undefined} rankings={[]} />);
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
    render(<AnalyticsPage performance={{ total_trades: 7, win_rate: 0.5 }} rankings={[{ symbol: 'SOL/USDT' }]} />);
    const [performanceBox, rankingsBox] = ['My Performance (30 days)', 'Top Assets (3 days)'].map(
      (name) => screen.getByRole('heading', { name }).parentElement!,
    );
    expect(within(performanceBox).getByText('Win Rate').previousElementSibling!.textContent).toBe('50.0%');
    within(rankingsBox).getByRole('cell', { name: 'SOL/USDT' });
  });
});
