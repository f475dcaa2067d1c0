import { act, cleanup, render, screen, within } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { analyticsApi } from '../../api';
import { MacroPanel } from './MacroPanel';
import { readMacro } from '../../api/model/markets';

const originalZone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'UTC';
});
afterAll(() => {
  if (originalZone === undefined) delete process.env.TZ;
  else process.env.TZ = originalZone;
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const event = (fields: Record<string, unknown>) => ({
  country: 'USD',
  title: 'CPI m/m',
  impact: 'High',
  is_key: false,
  ...fields,
});

async function showAnswer(answer: unknown) {
  vi.spyOn(analyticsApi, 'getMacro').mockResolvedValue(readMacro(answer));
  const view = render(<MacroPanel />);
  await act(async () => {});
  return view.container;
}

const texts = (container: HTMLElement, selector: string) =>
  Array.from(container.querySelectorAll(selector), (element) => element.textContent);

describe('MacroPanel states', () => {
  it('after an answer that is no object draws nothing at all', async () => {
    vi.spyOn(analyticsApi, 'getMacro').mockResolvedValue(readMacro(null));
    const { container } = render(<MacroPanel />);
    await act(async () => {});
    expect(container.innerHTML).toBe('');
  });
});

describe('MacroPanel calendar', () => {
  it('draws the header, the days in arrival order and only the events that are not "Low"', async () => {
    const container = await showAnswer({
      high_impact: 2,
      events: {
        '2025-03-10': [
          event({ title: 'Retail Sales', impact: 'Low' }),
          event({ title: 'Rate Decision', is_key: true }),
        ],
        '2025-03-07': [event({ title: 'Bank Holiday', impact: 'Low' })],
        '2025-03-08': [event({ country: 'EUR', title: 'ECB Speech', impact: 'Speech' })],
      },
    });
    screen.getByText('2 high-impact');
    expect(texts(container, '.macro-day-header')).toEqual(['Monday, Mar 10', 'Friday, Mar 7', 'Saturday, Mar 8']);
    const [monday, friday, saturday] = Array.from(container.querySelectorAll('.macro-day'));
    expect(texts(monday as HTMLElement, '.macro-event-title')).toEqual(['USD — Rate Decision']);
    expect(monday.querySelector('.macro-event')!.className).toBe('macro-event key');
    // A day whose events are all "Low" keeps its header.
    expect(friday.querySelectorAll('.macro-event')).toHaveLength(0);
    // An unclassified level is shown as sent, in the muted colour.
    const unclassified = saturday.querySelector('.macro-event')!;
    expect(unclassified.className).toBe('macro-event');
    within(unclassified as HTMLElement).getByText('Speech');
    expect((unclassified.querySelector('.macro-impact-dot') as HTMLElement).style.background).toBe('var(--text-muted)');
  });

  it.each([
    ['High', 'var(--red)'],
    ['Medium', 'var(--yellow)'],
    ['high', 'var(--text-muted)'],
    [undefined, 'var(--text-muted)'],
  ])('fills the dot and the label of impact %s with %s', async (impact, colour) => {
    const container = await showAnswer({ events: { '2025-03-07': [event({ impact })] } });
    const dot = container.querySelector('.macro-impact-dot') as HTMLElement;
    const label = container.querySelector('.macro-impact-label') as HTMLElement;
    expect([dot.style.background, label.style.color]).toEqual([colour, colour]);
  });

  it('lists only the figures that are present and non-empty, the actual one in green', async () => {
    const container = await showAnswer({
      events: {
        '2025-03-07': [
          event({ impact: 'Medium', forecast: '', previous: '0.3%', actual: '0.4%' }),
          event({ forecast: '2.9%', previous: null }),
          event({}),
        ],
      },
    });
    const [withActual, forecastOnly, bare] = Array.from(container.querySelectorAll('.macro-event-meta'));
    const items = Array.from(withActual.children as HTMLCollectionOf<HTMLElement>, (item) => [
      item.textContent,
      item.className,
    ]);
    expect(items).toEqual([
      ['Prev: 0.3%', ''],
      ['Actual: 0.4%', 'macro-actual'],
    ]);
    expect(forecastOnly.textContent).toBe('Forecast: 2.9%');
    expect(bare.textContent).toBe('');
  });
});

describe('MacroPanel warning and empty calendar', () => {
  it('names the imminent events in order and shows the hint for an empty calendar', async () => {
    const container = await showAnswer({
      high_impact: 3,
      risk_alert: true,
      risk_events: [
        { title: 'Non-Farm Payrolls', country: 'USD' },
        { title: 'Rate Decision', country: 'EUR' },
      ],
      events: {},
    });
    const alert = container.querySelector('.macro-alert')!;
    expect(alert.firstChild!.textContent).toBe('⚠️ High-impact events imminent — consider reducing position size:');
    expect(texts(container, '.macro-risk-chip')).toEqual(['Non-Farm Payrolls (USD)', 'Rate Decision (EUR)']);
    screen.getByText('No upcoming events found (ForexFactory may be temporarily unavailable).');
    expect(container.querySelector('.macro-day')).toBeNull();
  });

  it.each([false, 'true', 1, undefined])('raises no warning when risk_alert is %j', async (riskAlert) => {
    const container = await showAnswer({
      risk_alert: riskAlert,
      risk_events: [{ title: 'FOMC', country: 'USD' }],
      events: {},
    });
    expect(container.querySelector('.macro-alert')).toBeNull();
  });

  it('copes with missing and mistyped fields', async () => {
    const container = await showAnswer({
      high_impact: '3',
      risk_alert: true,
      risk_events: 'FOMC',
      events: { '2025-03-07': 'none', 'next week': [null, 7, event({ title: 42, country: undefined })] },
    });
    screen.getByText('— high-impact');
    expect(container.querySelectorAll('.macro-risk-chip')).toHaveLength(0);
    expect(texts(container, '.macro-day-header')).toEqual(['Friday, Mar 7', 'next week']);
    expect(texts(container, '.macro-event-title')).toEqual([' — ']);
  });

  it('shows the hint when the answer has no calendar at all', async () => {
    await showAnswer({ high_impact: 0, risk_alert: false });
    screen.getByText('No upcoming events found (ForexFactory may be temporarily unavailable).');
  });
});
