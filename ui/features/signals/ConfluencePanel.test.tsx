import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi, RequestError } from '../../api';
import { FakeXhr, nextRequest } from '../../testing/fakeXhr';
import { readConfluence, type Confluence } from '../../api/model/analytics';
import { API_BASE_URL } from '../../config';
import { ConfluencePanel } from './ConfluencePanel';
import { deferred } from '../../testing/fixtures';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const entry = (fields: Record<string, unknown> = {}) => ({
  symbol: 'BTC/USDT',
  strength: 'STRONG',
  overall_signal: 'LONG',
  confluence_score: 3,
  avg_confidence: 0.8,
  timeframes: { '1h': { signal: 'LONG', confidence: 0.8 } },
  recommendation: 'All timeframes agree.',
  ...fields,
});

const cards = (container: HTMLElement) =>
  Array.from(container.querySelectorAll<HTMLElement>('.conf-grid > .conf-card'));
const runButton = () => screen.getByRole('button', { name: '⚡ Run Confluence Analysis' });

/** Runs the analysis once for one entry with `fields` and gives its card. */
async function showCard(fields: Record<string, unknown>) {
  vi.spyOn(analyticsApi, 'getConfluence').mockResolvedValue(readConfluence({ confluence: [entry(fields)] }));
  const { container } = render(<ConfluencePanel />);
  await userEvent.click(runButton());
  return cards(container)[0];
}

describe('ConfluencePanel run', () => {
  it('asks for nothing until the button, then for the four instruments, and draws timeframes in arrival order', async () => {
    vi.stubGlobal('XMLHttpRequest', FakeXhr);
    const { container } = render(<ConfluencePanel />);
    screen.getByRole('heading', { level: 3, name: 'Multi-Timeframe Confluence' });
    screen.getByText('1H · 4H · 1D');
    screen.getByText('Signaux alignés sur 3 timeframes = probabilité de succès significativement plus élevée');

    await userEvent.click(runButton());
    const request = await nextRequest();
    expect(request.url).toBe(`${API_BASE_URL}/analytics/confluence?symbols=BTC%2FUSDT,ETH%2FUSDT,SOL%2FUSDT,XAU%2FUSD`);
    const busy = screen.getByRole('button') as HTMLButtonElement;
    expect([busy.disabled, busy.textContent, busy.firstElementChild!.className]).toEqual([
      true,
      ' Analysing 3 timeframes...',
      'spinner-sm',
    ]);

    // An integer-like key would jump ahead in a plain object.
    const timeframes = '{"1d":{"signal":"SHORT"},"240":{"signal":"LONG"},"1h":{"signal":"NEUTRAL"}}';
    await act(async () => request.respond(200, `{"confluence":[{"symbol":"SOL/USDT","timeframes":${timeframes}}]}`));
    const labels = Array.from(container.querySelectorAll('.conf-tf-label'), (label) => label.textContent);
    expect(labels).toEqual(['1D', '240', '1H']);
  });

  it.each([
    ['without "confluence"', {}],
    ['with an empty list', { confluence: [] }],
    ['that is not an object', 'busy'],
  ])('shows "↺ Refresh" and an empty grid for an answer %s', async (_case, answer) => {
    vi.spyOn(analyticsApi, 'getConfluence').mockResolvedValue(readConfluence(answer));
    const { container } = render(<ConfluencePanel />);
    await userEvent.click(runButton());
    screen.getByRole('button', { name: '↺ Refresh' });
    expect(container.querySelector('.conf-grid')!.childElementCount).toBe(0);
  });

  it('offers the run button again after a failed first run, and says why below it', async () => {
    const log = vi.spyOn(console, 'error');
    vi.spyOn(analyticsApi, 'getConfluence').mockRejectedValue(new RequestError('Network Error'));
    const { container } = render(<ConfluencePanel />);
    await userEvent.click(runButton());
    expect(runButton()).toHaveProperty('disabled', false);
    expect(container.querySelector('.conf-grid')).toBeNull();
    expect(runButton().nextElementSibling!.textContent).toBe(
      'Confluence analysis failed — the service could not be reached.',
    );
    expect(log).not.toHaveBeenCalled();
  });

  it('hides the cards while re-running, keeps them on a failed re-run and replaces them on success', async () => {
    const first = readConfluence({ confluence: [entry({ symbol: 'BTC/USDT' })] });
    const failing = deferred<Confluence[]>();
    const succeeding = deferred<Confluence[]>();
    vi.spyOn(analyticsApi, 'getConfluence')
      .mockResolvedValueOnce(first)
      .mockReturnValueOnce(failing.promise)
      .mockReturnValueOnce(succeeding.promise);
    const { container } = render(<ConfluencePanel />);
    const symbols = () => cards(container).map((card) => card.querySelector('.sm-symbol')!.textContent);
    await userEvent.click(runButton());
    expect(symbols()).toEqual(['BTC/USDT']);

    await userEvent.click(screen.getByRole('button', { name: '↺ Refresh' }));
    const loading = container.querySelector('.conf-panel > .panel-loading')!;
    expect(loading.textContent).toBe('Re-running analysis...');
    expect(loading.nextElementSibling!.textContent).toBe('');
    expect(screen.queryByRole('button')).toBeNull();

    await act(async () => failing.reject(new RequestError('x', 503, { detail: 'Analysis engine busy' })));
    expect(symbols()).toEqual(['BTC/USDT']);
    expect(screen.getByRole('status').textContent).toBe('Analysis engine busy');

    await userEvent.click(screen.getByRole('button', { name: '↺ Refresh' }));
    await act(async () =>
      succeeding.resolve(readConfluence({ confluence: [entry({ symbol: 'ETH/USDT' }), entry({ symbol: 'XAU/USD' })] })),
    );
    expect(symbols()).toEqual(['ETH/USDT', 'XAU/USD']);
    expect(screen.getByRole('status').textContent).toBe('');
  });
});

describe('ConfluencePanel card', () => {
  it('shows the symbol, grade, direction, score, timeframes and recommendation', async () => {
    const card = await showCard({
      symbol: 'XAU/USD',
      strength: 'MODERATE',
      overall_signal: 'SHORT',
      confluence_score: 2,
      avg_confidence: 0.666,
      timeframes: {
        '1h': { signal: 'SHORT', confidence: 0.714 },
        '4h': { signal: 'LONG', confidence: 0.5 },
        '15m': { signal: 'NEUTRAL', confidence: 0.6 },
      },
      recommendation: 'Two of three timeframes short.',
    });
    const top = card.querySelector('.conf-card-top')!;
    expect(Array.from(top.children, (e) => [e.className, e.textContent])).toEqual([
      ['sm-symbol', 'XAU/USD'],
      ['conf-badge conf-moderate', 'MODERATE'],
      ['conf-overall', 'SHORT'],
    ]);
    expect((top.lastElementChild as HTMLElement).style.color).toBe('var(--red)');
    expect(Array.from(card.querySelectorAll('.conf-dot'), (dot) => dot.className)).toEqual([
      'conf-dot filled',
      'conf-dot filled',
      'conf-dot',
    ]);
    expect(card.querySelector('.conf-pct')!.textContent).toBe('67% avg conf');
    const rows = Array.from(card.querySelectorAll('.conf-tf-row'), (row) => {
      const [label, badge, confidence] = Array.from(row.children);
      return [label.textContent, badge.className, badge.textContent, confidence.className, confidence.textContent];
    });
    expect(rows).toEqual([
      ['1H', 'sm-badge sm-badge-short', 'SHORT', 'conf-tf-conf', '71%'],
      ['4H', 'sm-badge sm-badge-long', 'LONG', 'conf-tf-conf', '50%'],
      ['15m', 'sm-badge sm-badge-neutral', 'NEUTRAL', 'conf-tf-conf', '60%'],
    ]);
    expect(within(card).getByText('Two of three timeframes short.').className).toBe('conf-rec');
  });

  it.each([
    ['STRONG', 'conf-badge conf-strong'],
    ['WEAK', 'conf-badge conf-weak'],
    ['CONFLICT', 'conf-badge conf-conflict'],
    ['strong', 'conf-badge conf-conflict'],
    ['', 'conf-badge conf-conflict'],
  ])('gives the grade "%s" the classes %s', async (strength, className) => {
    const card = await showCard({ strength });
    expect(card.querySelector('.conf-badge')!.className).toBe(className);
  });

  it.each([
    ['LONG', 'var(--green)'],
    ['SHORT', 'var(--red)'],
    ['NEUTRAL', 'var(--text-muted)'],
  ])('colours the overall signal %s with %s', async (overall, colour) => {
    const card = await showCard({ overall_signal: overall });
    expect(within(card).getByText(overall, { selector: '.conf-card-top > span' }).style.color).toBe(colour);
  });

  it.each([
    [0, 0],
    [1, 1],
    [3, 3],
    [5, 3],
    [-1, 0],
    ['2', 0],
  ])('fills the dots for a score of %j: %i', async (score, filled) => {
    const card = await showCard({ confluence_score: score });
    expect(card.querySelectorAll('.conf-dot')).toHaveLength(3);
    expect(card.querySelectorAll('.conf-dot.filled')).toHaveLength(filled);
  });

  it('draws an entry that is not an object, or has broken timeframes, without failing', async () => {
    vi.spyOn(analyticsApi, 'getConfluence').mockResolvedValue(
      readConfluence({ confluence: [null, entry({ timeframes: { '1h': 'LONG' } })] }),
    );
    const { container } = render(<ConfluencePanel />);
    await userEvent.click(runButton());
    const [empty, broken] = cards(container);
    expect(empty.querySelector('.conf-badge')!.className).toBe('conf-badge conf-conflict');
    expect(broken.querySelector('.conf-tf-row')!.textContent).toBe('1H—%');
  });
});
