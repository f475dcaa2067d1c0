import { afterEach, describe, expect, it, vi } from 'vitest';
import { chartFrameDocument, readChartReport } from './chartFrame';

const SCRIPT_URL = 'https://charts.example/tv.js';

const FULL_OPTIONS = {
  container_id: 'tradingview_chart',
  autosize: true,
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
};

/**
 * The frame document's own code, run against a stand-in for the frame's window: its document is
 * the frame document as parsed, its parent records what the frame reports.
 */
function openFrame(scriptUrl = SCRIPT_URL) {
  const document = new DOMParser().parseFromString(chartFrameDocument(scriptUrl), 'text/html');
  const inline = document.querySelectorAll('script');
  expect(inline).toHaveLength(1);
  const listeners: ((event: { source: unknown; data: unknown }) => void)[] = [];
  const parent = { postMessage: vi.fn() };
  const frame = {
    document,
    parent,
    TradingView: undefined as { widget: unknown } | undefined,
    addEventListener: (_type: string, listener: (typeof listeners)[number]) => listeners.push(listener),
  };
  new Function('window', inline[0]!.textContent!)(frame);

  const script = () => document.querySelector<HTMLScriptElement>('head script#tv-script');
  return {
    document,
    frame,
    script,
    reports: () => parent.postMessage.mock.calls.map(([message, target]) => [message.chart, target]),
    send: (data: unknown, source: unknown = parent) => listeners.forEach((listener) => listener({ source, data })),
    finishLoad(widget: unknown) {
      frame.TradingView = widget === undefined ? undefined : { widget };
      script()!.dispatchEvent(new Event('load'));
    },
  };
}

/** A constructor that records its options, as the real script's global would. */
function recordingWidget() {
  const built = vi.fn();
  return {
    built,
    widget: function (this: unknown, options: Record<string, unknown>) {
      built(options);
    },
  };
}

describe('the chart frame', () => {
  afterEach(() => vi.restoreAllMocks());

  it('holds a container filling the frame and loads the chart script once, asynchronously', () => {
    const { document, script } = openFrame();
    const container = document.getElementById('tradingview_chart');
    expect(container?.parentElement).toBe(document.body);
    expect(document.head.querySelector('style')?.textContent).toContain('#tradingview_chart{height:100%;width:100%}');
    expect(document.querySelectorAll('script#tv-script')).toHaveLength(1);
    expect(script()?.src).toBe(SCRIPT_URL);
    expect(script()?.async).toBe(true);
  });

  it('draws the chart its parent asks for, with the full option set, once the script is ready', () => {
    const frame = openFrame();
    const { built, widget } = recordingWidget();
    frame.send({ symbol: 'BTCUSD', interval: '60' });
    expect(built).not.toHaveBeenCalled();

    frame.finishLoad(widget);
    expect(frame.reports()).toEqual([['ready', '*']]);
    frame.send({ symbol: 'BTCUSD', interval: '60' });
    frame.send({ symbol: 'XAUUSD', interval: '60' });

    expect(built.mock.calls).toEqual([
      [{ ...FULL_OPTIONS, symbol: 'BTCUSD', interval: '60' }],
      [{ ...FULL_OPTIONS, symbol: 'XAUUSD', interval: '60' }],
    ]);
    expect(frame.reports()).toEqual([
      ['ready', '*'],
      ['drawn', '*'],
      ['drawn', '*'],
    ]);
  });

  it('ignores messages from anyone but its parent, and malformed ones', () => {
    const frame = openFrame();
    const { built, widget } = recordingWidget();
    frame.finishLoad(widget);

    frame.send({ symbol: 'ETHUSD', interval: '60' }, frame.frame); // its own window, e.g. the chart script
    frame.send({ symbol: 'ETHUSD', interval: '60' }, { postMessage() {} });
    for (const data of [
      null,
      'BTCUSD',
      { symbol: 'BTCUSD' },
      { symbol: 'BTC USD', interval: '60' },
      { symbol: '"><img src=x onerror=alert(1)>', interval: '60' },
      { symbol: 'X'.repeat(41), interval: '60' },
      { symbol: '', interval: '60' },
      { symbol: 42, interval: '60' },
      { symbol: 'BTCUSD', interval: 60 },
      { symbol: 'BTCUSD', interval: '60; x' },
    ]) {
      frame.send(data);
    }
    expect(built).not.toHaveBeenCalled();

    frame.send({ symbol: 'BINANCE:BTCUSDT', interval: 'D' });
    expect(built.mock.calls.map(([options]) => [options.symbol, options.interval])).toEqual([['BINANCE:BTCUSDT', 'D']]);
  });

  it.each([
    [
      'the script cannot be fetched',
      (frame: ReturnType<typeof openFrame>) => frame.script()!.dispatchEvent(new Event('error')),
    ],
    ['the script defines no widget', (frame: ReturnType<typeof openFrame>) => frame.finishLoad(undefined)],
    [
      'the widget throws',
      (frame: ReturnType<typeof openFrame>) => {
        frame.finishLoad(function () {
          throw new Error('no canvas');
        });
        frame.send({ symbol: 'BTCUSD', interval: '60' });
      },
    ],
  ])('reports a failure when %s', (_case, fail) => {
    const frame = openFrame();
    fail(frame);
    expect(frame.reports().at(-1)).toEqual(['failed', '*']);
    expect(frame.reports().filter(([report]) => report === 'drawn')).toEqual([]);
  });

  it('keeps an address that would close its script element inside the string', () => {
    const url = 'https://charts.example/tv.js?</script><script>parent.stolen=1</script>';
    expect(openFrame(url).script()?.src).toBe(new URL(url).href);
  });
});

describe('readChartReport', () => {
  it.each([
    [{ chart: 'ready' }, 'ready'],
    [{ chart: 'drawn' }, 'drawn'],
    [{ chart: 'failed' }, 'failed'],
    [{ chart: 'done' }, undefined],
    [{ chart: ['ready'] }, undefined],
    [{}, undefined],
    ['ready', undefined],
    [null, undefined],
    [undefined, undefined],
  ])('%j reads as %s', (data, report) => {
    expect(readChartReport(data)).toBe(report);
  });
});
