import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi, RequestError } from '../../api';
import { readBacktest } from '../../api/model/analytics';
import { grouped } from '../../format/number';
import { BacktestPanel } from './BacktestPanel';
import { deferred } from '../../testing/fixtures';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const trade = (fields: Record<string, unknown> = {}) => ({
  direction: 'LONG',
  entry: 65000.5,
  exit: 66000,
  result: 'TP1',
  pnl_pct: 1.54,
  ...fields,
});

const RESULT = {
  total_trades: 48,
  win_rate: 0.5625,
  profit_factor: 1.826,
  sharpe_ratio: 1.337,
  max_drawdown_pct: 12.34,
  total_return_pct: 18.75,
  avg_win_pct: 2.345,
  avg_loss_pct: -1.234,
  final_capital: 11875.5,
  equity_curve: [10000, 10500, 11875.5],
  recent_trades: [trade()],
};

const runButton = () => screen.getByRole('button', { name: '▶ Run Backtest' });

async function showResult(fields: Record<string, unknown> = {}) {
  vi.spyOn(analyticsApi, 'getBacktest').mockResolvedValue(readBacktest({ ...RESULT, ...fields }));
  const view = render(<BacktestPanel />);
  await userEvent.click(runButton());
  return view.container;
}

/** The value element of the metric card with this label. */
const metric = (label: string) =>
  screen.getByText(label, { selector: '.bt-metric-label' }).previousElementSibling as HTMLElement;

describe('BacktestPanel controls', () => {
  it('offers the instruments, timeframes and periods, and sends nothing until the button', async () => {
    const backtest = vi.spyOn(analyticsApi, 'getBacktest').mockReturnValue(new Promise(() => {}));
    render(<BacktestPanel />);
    screen.getByRole('heading', { level: 2, name: 'Backtesting Engine' });
    screen.getByText('Walk-forward');
    screen.getByText('Teste les signaux IA sur données historiques — walk-forward sans lookahead bias');

    const [symbol, timeframe, period] = ['Symbol', 'Timeframe', 'Period'].map(
      (name) => screen.getByRole('combobox', { name }) as HTMLSelectElement,
    );
    expect(
      Array.from(symbol.querySelectorAll('optgroup'), (g) => [g.label, Array.from(g.children, (o) => o.textContent)]),
    ).toEqual([
      ['Crypto', ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'BNB/USDT']],
      ['Forex', ['EUR/USD', 'GBP/USD', 'XAU/USD']],
    ]);
    expect(Array.from(timeframe.options, (o) => o.textContent)).toEqual(['5m', '15m', '30m', '1h', '4h', '1d']);
    expect(Array.from(period.options, (o) => [o.value, o.textContent])).toEqual([
      ['30', '30 days'],
      ['60', '60 days'],
      ['90', '90 days'],
      ['180', '180 days'],
    ]);
    expect([symbol.value, timeframe.value, period.value]).toEqual(['BTC/USDT', '1h', '90']);

    await userEvent.selectOptions(symbol, 'XAU/USD');
    await userEvent.selectOptions(timeframe, '4h');
    await userEvent.selectOptions(period, '180 days');
    expect(backtest).not.toHaveBeenCalled();

    await userEvent.click(runButton());
    expect(backtest).toHaveBeenCalledExactlyOnceWith('XAU/USD', '4h', 180);
    const busy = screen.getByRole('button') as HTMLButtonElement;
    expect([busy.disabled, busy.textContent, busy.firstElementChild!.className]).toEqual([
      true,
      ' Running...',
      'spinner-sm',
    ]);
  });

  it('runs with the defaults', async () => {
    const backtest = vi.spyOn(analyticsApi, 'getBacktest').mockResolvedValue(readBacktest(RESULT));
    render(<BacktestPanel />);
    await userEvent.click(runButton());
    expect(backtest).toHaveBeenCalledWith('BTC/USDT', '1h', 90);
  });

  it('keeps the previous result after a failed run, says why beside the button, and frees it', async () => {
    const log = vi.spyOn(console, 'error');
    const failing = deferred<undefined>();
    vi.spyOn(analyticsApi, 'getBacktest')
      .mockResolvedValueOnce(readBacktest(RESULT))
      .mockReturnValueOnce(failing.promise);
    render(<BacktestPanel />);
    await userEvent.click(runButton());
    await userEvent.click(runButton());
    await act(async () => failing.reject(new RequestError('timeout of 15000ms exceeded', undefined, undefined, true)));
    expect(runButton()).toHaveProperty('disabled', false);
    expect(metric('Total Trades').textContent).toBe('48');
    expect(runButton().nextElementSibling!.textContent).toBe('Backtest failed — the service did not answer in time.');
    expect(log).not.toHaveBeenCalled();
  });

  it('clears the result when an answer is not an object', async () => {
    vi.spyOn(analyticsApi, 'getBacktest')
      .mockResolvedValueOnce(readBacktest(RESULT))
      .mockResolvedValueOnce(readBacktest('Bad Gateway'));
    render(<BacktestPanel />);
    await userEvent.click(runButton());
    screen.getByText('Total Trades');
    await userEvent.click(runButton());
    expect(screen.queryByText('Total Trades')).toBeNull();
  });
});

describe('BacktestPanel result', () => {
  it('shows the eight metrics in order with their texts and colours', async () => {
    const container = await showResult();
    const metrics = Array.from(container.querySelectorAll<HTMLElement>('.bt-metrics > .bt-metric'), (card) => {
      const value = card.querySelector<HTMLElement>('.bt-metric-val')!;
      return [card.querySelector('.bt-metric-label')!.textContent, value.textContent, value.style.color];
    });
    expect(metrics).toEqual([
      ['Total Trades', '48', 'var(--text)'],
      ['Win Rate', '56.3%', 'var(--green)'],
      ['Profit Factor', '1.83', 'var(--green)'],
      ['Sharpe Ratio', '1.34', 'var(--green)'],
      ['Max Drawdown', '12.3%', 'var(--green)'],
      ['Total Return', '+18.8%', 'var(--green)'],
      ['Avg Win', '+2.35%', 'var(--green)'],
      ['Avg Loss', '-1.23%', 'var(--red)'],
    ]);
  });

  it.each([
    [{ win_rate: 0.55 }, 'Win Rate', '55.0%', 'var(--green)'],
    [{ win_rate: 0.45 }, 'Win Rate', '45.0%', 'var(--yellow)'],
    [{ win_rate: 0.4499 }, 'Win Rate', '45.0%', 'var(--red)'],
    [{ max_drawdown_pct: 15 }, 'Max Drawdown', '15.0%', 'var(--green)'],
    [{ max_drawdown_pct: 15.01 }, 'Max Drawdown', '15.0%', 'var(--yellow)'],
    [{ max_drawdown_pct: 30 }, 'Max Drawdown', '30.0%', 'var(--yellow)'],
    [{ max_drawdown_pct: 30.5 }, 'Max Drawdown', '30.5%', 'var(--red)'],
    [{ profit_factor: 1.49 }, 'Profit Factor', '1.49', 'var(--red)'],
    [{ profit_factor: 1.5 }, 'Profit Factor', '1.50', 'var(--green)'],
    [{ sharpe_ratio: 0.99 }, 'Sharpe Ratio', '0.99', 'var(--yellow)'],
    [{ sharpe_ratio: 1 }, 'Sharpe Ratio', '1.00', 'var(--green)'],
    [{ total_return_pct: 0 }, 'Total Return', '+0.0%', 'var(--green)'],
    [{ total_return_pct: -4.26 }, 'Total Return', '-4.3%', 'var(--red)'],
    [{ total_trades: 'many' }, 'Total Trades', '—', ''],
  ])('%j shows %s as %s in %s', async (fields, label, text, colour) => {
    await showResult(fields);
    expect([metric(label).textContent, metric(label).style.color]).toEqual([text, colour]);
  });

  it('draws the equity curve under its title, coloured by the last value', async () => {
    const container = await showResult({ final_capital: 9876543.21, equity_curve: [10000, 10200, 9800, 10000] });
    expect(screen.getByText(`Equity Curve — $${grouped(9876543.21)}`).className).toBe('bt-chart-title');
    const svg = container.querySelector('svg.bt-svg')!;
    expect([svg.getAttribute('viewBox'), svg.getAttribute('preserveAspectRatio')]).toEqual(['0 0 800 160', 'none']);
    const gradient = svg.querySelector('defs > linearGradient#eqgrad')!;
    expect(['x1', 'y1', 'x2', 'y2'].map((a) => gradient.getAttribute(a))).toEqual(['0', '0', '0', '1']);
    expect(
      Array.from(gradient.querySelectorAll('stop'), (s) =>
        ['offset', 'stop-color', 'stop-opacity'].map((a) => s.getAttribute(a)),
      ),
    ).toEqual([
      ['0%', '#22c55e', '0.3'],
      ['100%', '#22c55e', '0.02'],
    ]);
    const curve = `0,80 ${(1 / 3) * 800},10 ${(2 / 3) * 800},150 800,80`;
    expect(['points', 'fill'].map((a) => svg.querySelector('polygon')!.getAttribute(a))).toEqual([
      `0,160 ${curve} 800,160`,
      'url(#eqgrad)',
    ]);
    const line = svg.querySelector('polyline')!;
    expect(['points', 'fill', 'stroke', 'stroke-width'].map((a) => line.getAttribute(a))).toEqual([
      curve,
      'none',
      '#22c55e',
      '2',
    ]);
  });

  it('keeps the chart area empty for a single point', async () => {
    const container = await showResult({ equity_curve: [10000] });
    expect(container.querySelector('svg.bt-svg')!.childElementCount).toBe(0);
  });

  it('shows only the service error, in the error box', async () => {
    const container = await showResult({ error: 'Not enough candles for XAU/USD' });
    const error = screen.getByText('Not enough candles for XAU/USD');
    expect(error.className).toBe('sm-error bt-error');
    expect(error.nextSibling).toBeNull();
    expect(container.querySelector('.bt-metrics')).toBeNull();
  });

  it('shows metrics and chart but no trades block without trades', async () => {
    const container = await showResult({ recent_trades: [], error: '' });
    expect(container.querySelector('.bt-metrics')).not.toBeNull();
    expect(container.querySelector('.bt-chart-wrap')).not.toBeNull();
    expect(container.querySelector('.bt-trades')).toBeNull();
  });
});

describe('BacktestPanel trades', () => {
  it('lists the last 10 of 25 trades, newest first', async () => {
    const trades = Array.from({ length: 25 }, (_, i) => trade({ entry: i }));
    const container = await showResult({ recent_trades: trades });
    screen.getByText('Recent Trades (last 10)');
    const table = container.querySelector('.bt-trades > .sm-table-wrap > table.sm-table')!;
    expect(
      within(table as HTMLElement)
        .getAllByRole('columnheader')
        .map((th) => th.textContent),
    ).toEqual(['Dir', 'Entry', 'Exit', 'Result', 'PnL %']);
    const entries = Array.from(table.querySelectorAll('tbody tr'), (row) => row.children[1].textContent);
    expect(entries).toEqual(['24', '23', '22', '21', '20', '19', '18', '17', '16', '15']);
  });

  it('counts the trades in the title when there are 10 or fewer', async () => {
    await showResult({ recent_trades: [trade(), trade(), trade()] });
    screen.getByText('Recent Trades (last 3)');
  });

  it.each([
    [trade(), ['sm-badge sm-badge-long', 'LONG', '65000.5', '66000', 'TP1', 'var(--green)', '+1.54%', 'var(--green)']],
    [
      trade({ direction: 'SHORT', entry: '1.0850', exit: 1.09, result: 'SL', pnl_pct: -0.461 }),
      ['sm-badge sm-badge-short', 'SHORT', '1.0850', '1.09', 'SL', 'var(--red)', '-0.46%', 'var(--red)'],
    ],
    [
      trade({ direction: 'BUY', result: 'TIMEOUT', pnl_pct: 0 }),
      ['sm-badge sm-badge-short', 'BUY', '65000.5', '66000', 'TIMEOUT', 'var(--red)', '+0.00%', 'var(--green)'],
    ],
    [
      trade({ direction: null, entry: null, result: 'tp2', pnl_pct: 'n/a' }),
      ['sm-badge sm-badge-short', '', '—', '66000', 'tp2', 'var(--red)', '—', ''],
    ],
  ])('writes the row of %j', async (fields, expected) => {
    const container = await showResult({ recent_trades: [fields] });
    const [dir, entry, exit, result, pnl] = Array.from(container.querySelectorAll<HTMLElement>('tbody tr td'));
    const badge = dir.firstElementChild!;
    expect([
      badge.className,
      badge.textContent,
      entry.textContent,
      exit.textContent,
      result.textContent,
      result.style.color,
      pnl.textContent,
      pnl.style.color,
    ]).toEqual(expected);
    expect(pnl.className).toBe('bt-pnl');
  });
});
