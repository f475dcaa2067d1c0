import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { CHART_SCRIPT_URL } from '../../config';
import { CHART_LOAD_TIMEOUT_MS } from './chartLoad';
import { TradingChart } from './TradingChart';

const FAILURE = 'Chart unavailable — the chart script could not be loaded.';

const chartFrame = () => document.querySelector<HTMLIFrameElement>('#tradingview_chart > iframe');
const overlay = () => screen.queryByText('Loading chart...');
const failure = () => screen.queryByText(FAILURE);

let posted: MockInstance<Window['postMessage']>;

/** Watches what the app sends into the chart's current frame. */
function watchFrame() {
  posted = vi.spyOn(chartFrame()!.contentWindow!, 'postMessage');
}

const sentInputs = () => posted.mock.calls.map(([message, target]) => [message, target]);

/** A report as the frame (or another window) would post it to the app. */
function report(chart: string, source: MessageEventSource | null = chartFrame()!.contentWindow) {
  act(() => {
    window.dispatchEvent(new MessageEvent('message', { data: { chart }, source }));
  });
}

beforeEach(() => vi.useFakeTimers());

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('TradingChart', () => {
  it('runs the chart in a scripts-only sandboxed frame inside the chart container, covered until drawn', () => {
    render(<TradingChart />);
    const frame = chartFrame()!;
    expect(frame.getAttribute('sandbox')).toBe('allow-scripts');
    expect(frame.getAttribute('srcdoc')).toContain(JSON.stringify(CHART_SCRIPT_URL));
    expect(frame.title).toBe('Market chart');
    expect(document.getElementById('tradingview_chart')?.className).toBe('chart-area');
    // Nothing of the chart's script enters the app's own document.
    expect(document.querySelector('script')).toBeNull();
    expect(overlay()).not.toBeNull();
  });

  it('sends the inputs once the script is ready, defaults included, and drops the overlay when drawn', () => {
    render(<TradingChart />);
    watchFrame();
    expect(posted).not.toHaveBeenCalled();

    report('ready');
    expect(sentInputs()).toEqual([[{ symbol: 'BTCUSD', interval: '15' }, '*']]);
    expect(overlay()).not.toBeNull();

    report('drawn');
    expect(overlay()).toBeNull();
    expect(posted).toHaveBeenCalledTimes(1);
  });

  it('sends only the latest inputs when the script becomes ready, and each later change at once, without the overlay', () => {
    const { rerender } = render(<TradingChart symbol="BTCUSD" interval="60" />);
    watchFrame();
    rerender(<TradingChart symbol="ETHUSD" interval="60" />);
    rerender(<TradingChart symbol="XAUUSD" interval="60" />);
    expect(posted).not.toHaveBeenCalled();

    report('ready');
    report('drawn');
    rerender(<TradingChart symbol="SPX" interval="60" />);
    expect(sentInputs()).toEqual([
      [{ symbol: 'XAUUSD', interval: '60' }, '*'],
      [{ symbol: 'SPX', interval: '60' }, '*'],
    ]);
    expect(overlay()).toBeNull();
  });

  it('listens to its own frame only', () => {
    render(<TradingChart />);
    watchFrame();
    const stranger = document.createElement('iframe');
    document.body.appendChild(stranger);

    report('ready', window);
    report('ready', stranger.contentWindow);
    report('ready', null);
    expect(posted).not.toHaveBeenCalled();
    report('drawn', stranger.contentWindow);
    expect(overlay()).not.toBeNull();
    stranger.remove();
  });

  it('says the chart is unavailable when nothing has come after 15 s, and a retry builds a fresh frame', () => {
    render(<TradingChart symbol="XAUUSD" interval="60" />);
    const first = chartFrame();
    act(() => vi.advanceTimersByTime(CHART_LOAD_TIMEOUT_MS - 1));
    expect(overlay()).not.toBeNull();
    expect(failure()).toBeNull();

    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole('alert').textContent).toBe(FAILURE);
    expect(overlay()).toBeNull();
    expect(chartFrame()).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    expect(failure()).toBeNull();
    expect(overlay()).not.toBeNull();
    expect(chartFrame()).not.toBeNull();
    expect(chartFrame()).not.toBe(first);
    watchFrame();
    report('ready');
    report('drawn');
    expect(sentInputs()).toEqual([[{ symbol: 'XAUUSD', interval: '60' }, '*']]);
    expect(overlay()).toBeNull();
  });

  it('times out a script that came but drew nothing, and the time-out starts again with a retry', () => {
    render(<TradingChart />);
    act(() => vi.advanceTimersByTime(CHART_LOAD_TIMEOUT_MS / 2));
    report('ready');
    act(() => vi.advanceTimersByTime(CHART_LOAD_TIMEOUT_MS / 2));
    expect(failure()).not.toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    act(() => vi.advanceTimersByTime(CHART_LOAD_TIMEOUT_MS - 1));
    expect(failure()).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(failure()).not.toBeNull();
  });

  it('says the chart is unavailable at once when the frame reports a failed script', () => {
    render(<TradingChart />);
    report('failed');
    expect(failure()).not.toBeNull();
    expect(chartFrame()).toBeNull();
  });

  it('keeps a drawn chart, whatever comes later', () => {
    render(<TradingChart />);
    report('ready');
    report('drawn');
    report('failed');
    act(() => vi.advanceTimersByTime(CHART_LOAD_TIMEOUT_MS * 2));
    expect(failure()).toBeNull();
    expect(overlay()).toBeNull();
    expect(chartFrame()).not.toBeNull();
  });
});
