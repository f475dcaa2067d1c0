import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { readPerformance } from '../../api/model/analytics';
import { PerformanceStats } from './PerformanceStats';

afterEach(cleanup);

// jsdom writes inline colours back as rgb().
const GAIN = 'rgb(0, 255, 136)';
const LOSS = 'rgb(255, 68, 68)';
const WHITE = 'rgb(255, 255, 255)';

const SUMMARY = { total_trades: 42, win_rate: 0.6125, total_profit_pct: 12.345, avg_profit_per_trade: -0.294 };

const show = (answer: unknown) => render(<PerformanceStats performance={readPerformance(answer)} />);

/** Each card as [label, value text, value colour], in screen order. */
function cards(container: HTMLElement) {
  return Array.from(container.querySelectorAll<HTMLElement>('.stats-grid > .stat-card'), (card) => {
    const value = card.querySelector<HTMLElement>('.stat-value')!;
    return [card.querySelector('.stat-label')!.textContent, value.textContent, value.style.color];
  });
}

describe('PerformanceStats', () => {
  it.each([
    ['no summary', undefined, 'No performance data available'],
    ['a summary that is not an object', 'oops', 'No performance data available'],
    ['zero trades, whatever else is there', { ...SUMMARY, total_trades: 0 }, 'No trades recorded yet'],
  ])('shows a note for %s', (_case, performance, note) => {
    show(performance);
    screen.getByText(note);
    expect(screen.queryByText('Total Trades')).toBeNull();
  });

  it('shows the four cards in order with their texts and colours', () => {
    const { container } = show(SUMMARY);
    expect(container.querySelector('.performance-stats .stats-grid')).not.toBeNull();
    expect(cards(container)).toEqual([
      ['Total Trades', '42', WHITE],
      ['Win Rate', '61.3%', GAIN],
      ['Total P&L', '+12.35%', GAIN],
      ['Avg/Trade', '-0.29%', LOSS],
    ]);
  });

  it.each([
    // The colour follows the unrounded fraction, not the 50.0% shown.
    [{ win_rate: 0.5 }, 'Win Rate', '50.0%', GAIN],
    [{ win_rate: 0.4999 }, 'Win Rate', '50.0%', LOSS],
    [{ total_profit_pct: 0 }, 'Total P&L', '+0.00%', GAIN],
    [{ total_profit_pct: -3.456 }, 'Total P&L', '-3.46%', LOSS],
    [{ avg_profit_per_trade: 0 }, 'Avg/Trade', '+0.00%', GAIN],
    [{ avg_profit_per_trade: -0.001 }, 'Avg/Trade', '-0.00%', LOSS],
  ])('%j shows %s as %s in %s', (fields, label, text, colour) => {
    show({ ...SUMMARY, ...fields });
    const value = screen.getByText(label).previousElementSibling as HTMLElement;
    expect([value.textContent, value.style.color]).toEqual([text, colour]);
  });

  it('shows a dash without colour for a missing or mistyped figure', () => {
    const { container } = show({ total_trades: 3, win_rate: '0.7', avg_profit_per_trade: null });
    expect(cards(container)).toEqual([
      ['Total Trades', '3', WHITE],
      ['Win Rate', '—', ''],
      ['Total P&L', '—', ''],
      ['Avg/Trade', '—', ''],
    ]);
  });
});
