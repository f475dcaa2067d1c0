import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CHART_SCRIPT_URL } from '../../config';
import { TradingChart } from './TradingChart';

const widget = vi.fn();

afterEach(() => {
  cleanup();
  document.getElementById('tv-script')?.remove();
  delete window.TradingView;
  widget.mockReset();
});

const scripts = () => document.head.querySelectorAll('script#tv-script');
const overlay = () => screen.queryByText('Loading chart...');
const widgetSymbols = () => widget.mock.calls.map(([options]) => options.symbol);

function finishScriptLoad() {
  // A constructor that records its options, as the real script's global would.
  window.TradingView = {
    widget: function (this: unknown, options: Record<string, unknown>) {
      widget(options);
    } as never,
  };
  act(() => {
    scripts()[0].dispatchEvent(new Event('load'));
  });
}

describe('TradingChart', () => {
  it('adds the script once, covers the chart until it loads, then builds the widget with the full option set', () => {
    render(<TradingChart />);
    expect(scripts()).toHaveLength(1);
    const script = scripts()[0] as HTMLScriptElement;
    expect(script.src).toBe(new URL(CHART_SCRIPT_URL).href);
    expect(script.async).toBe(true);
    expect(overlay()).not.toBeNull();
    expect(widget).not.toHaveBeenCalled();

    finishScriptLoad();
    expect(widget).toHaveBeenCalledTimes(1);
    expect(widget).toHaveBeenCalledWith({
      container_id: 'tradingview_chart',
      autosize: true,
      symbol: 'BTCUSD',
      interval: '15',
      timezone: 'Europe/Paris',
      theme: 'dark',
      style: '1',
      locale: 'en',
      toolbar_bg: '#0d1224',
      enable_publishing: false,
      hide_side_toolbar: false,
      allow_symbol_change: true,
      studies: ['RSI@tv-basicstudies', 'MACD@tv-basicstudies', 'BB@tv-basicstudies'],
      backgroundColor: '#0a0e27',
      gridColor: '#1a1f3a',
    });
    expect(overlay()).toBeNull();
    expect(document.getElementById('tradingview_chart')).not.toBeNull();
  });

  it('queues one listener per change while the script loads, so the latest symbol wins', () => {
    const { rerender } = render(<TradingChart symbol="BTCUSD" interval="60" />);
    rerender(<TradingChart symbol="ETHUSD" interval="60" />);
    rerender(<TradingChart symbol="XAUUSD" interval="60" />);
    expect(scripts()).toHaveLength(1);

    finishScriptLoad();
    expect(widgetSymbols()).toEqual(['BTCUSD', 'ETHUSD', 'XAUUSD']);
  });

  it('re-creates the widget at once on a symbol change, without bringing the overlay back', () => {
    const { rerender } = render(<TradingChart symbol="BTCUSD" interval="60" />);
    finishScriptLoad();
    rerender(<TradingChart symbol="XAUUSD" interval="60" />);
    expect(widgetSymbols()).toEqual(['BTCUSD', 'XAUUSD']);
    expect(widget.mock.calls[1][0].interval).toBe('60');
    expect(overlay()).toBeNull();
  });

  it('keeps one script element across re-mounts and builds from the loaded global', () => {
    render(<TradingChart symbol="BTCUSD" />).unmount();
    finishScriptLoad();
    // The first chart went away before the script loaded: nothing to draw into.
    expect(widget).not.toHaveBeenCalled();

    render(<TradingChart symbol="SPX" />);
    expect(scripts()).toHaveLength(1);
    expect(widgetSymbols()).toEqual(['SPX']);
    expect(overlay()).toBeNull();
  });
});
