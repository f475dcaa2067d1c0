import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { readRankings } from '../../api/model/analytics';
import { RankingsTable } from './RankingsTable';

afterEach(cleanup);

const asset = (fields: Record<string, unknown> = {}) => ({
  symbol: 'BTC/USDT',
  score: 8.25,
  avg_profit_pct: 1.234,
  win_rate: 0.675,
  total_trades: 12,
  sharpe_ratio: 1.5,
  ...fields,
});

const show = (...entries: unknown[]) => render(<RankingsTable rankings={readRankings({ rankings: entries })} />);
const rows = (container: HTMLElement) => Array.from(container.querySelectorAll('tbody tr'));
const cells = (row: Element) => Array.from(row.querySelectorAll('td'), (cell) => [cell.className, cell.textContent]);

describe('RankingsTable', () => {
  it('shows the note for an empty list', () => {
    show();
    screen.getByText('No ranking data. Minimum 3 trades per asset required.');
    expect(screen.queryByRole('table')).toBeNull();
  });

  it('writes the header and every cell of a row', () => {
    const { container } = show(asset());
    expect(screen.getAllByRole('columnheader').map((th) => th.textContent)).toEqual([
      '#',
      'Symbol',
      'Score',
      'Avg P&L',
      'Win Rate',
      'Trades',
      'Sharpe',
    ]);
    expect(cells(rows(container)[0])).toEqual([
      ['rank-cell', '🥇'],
      ['symbol-cell', 'BTC/USDT'],
      ['score-cell', '8.3'],
      ['profit-cell positive', '+1.23%'],
      ['winrate-cell positive', '68%'],
      ['', '12'],
      ['', '1.50'],
    ]);
  });

  it('gives ten entries the three medals, then #4 to #10, in the order received', () => {
    const rankings = Array.from({ length: 10 }, (_, i) => asset({ symbol: `A${i}` }));
    const { container } = show(...rankings);
    expect(
      rows(container).map((row) => [
        row.className,
        row.querySelector('.rank-cell')!.textContent,
        row.querySelector('.symbol-cell')!.textContent,
      ]),
    ).toEqual(
      rankings.map((entry, i) => [i < 3 ? 'top-rank' : '', ['🥇', '🥈', '🥉'][i] ?? `#${i + 1}`, entry.symbol]),
    );
  });

  it.each([
    [0.6, 'winrate-cell positive', '60%'],
    [0.59, 'winrate-cell neutral', '59%'],
    [0.4, 'winrate-cell neutral', '40%'],
    [0.39, 'winrate-cell negative', '39%'],
  ])('grades a win rate of %s as %s', (winRate, className, text) => {
    const { container } = show(asset({ win_rate: winRate }));
    const cell = container.querySelector('.winrate-cell')!;
    expect([cell.className, cell.textContent]).toEqual([className, text]);
  });

  it.each([
    [0, 'profit-cell positive', '+0.00%'],
    [-3.456, 'profit-cell negative', '-3.46%'],
  ])('marks an average profit of %s as %s', (profit, className, text) => {
    const { container } = show(asset({ avg_profit_pct: profit }));
    const cell = container.querySelector('.profit-cell')!;
    expect([cell.className, cell.textContent]).toEqual([className, text]);
  });

  it('shows dashes without grade for missing fields and copes with an entry that is not an object', () => {
    const { container } = show({ symbol: 'ETH/USDT', win_rate: '0.7' }, null);
    const [partial, broken] = rows(container);
    expect(cells(partial)).toEqual([
      ['rank-cell', '🥇'],
      ['symbol-cell', 'ETH/USDT'],
      ['score-cell', '—'],
      ['profit-cell', '—'],
      ['winrate-cell', '—'],
      ['', '—'],
      ['', '—'],
    ]);
    expect(cells(broken)[0]).toEqual(['rank-cell', '🥈']);
  });
});
