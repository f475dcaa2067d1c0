// The chart's own document. TradingView's script is third-party code: it runs in a frame sandboxed
// to an opaque origin, where it cannot read the app's storage (the bearer token) nor reach the
// service as the app. The app and the frame speak only through these messages.

declare global {
  interface Window {
    TradingView?: { widget: new (options: Record<string, unknown>) => unknown };
  }
}

/** What the app sends the frame: the chart to draw. */
export interface ChartInputs {
  symbol: string;
  interval: string;
}

/** What the frame tells the app: its script is ready, a chart is drawn, or the script failed. */
export type ChartReport = 'ready' | 'drawn' | 'failed';

const REPORTS: readonly string[] = ['ready', 'drawn', 'failed'] satisfies ChartReport[];

export function readChartReport(data: unknown): ChartReport | undefined {
  if (typeof data !== 'object' || data === null) return undefined;
  const report = (data as { chart?: unknown }).chart;
  return typeof report === 'string' && REPORTS.includes(report) ? (report as ChartReport) : undefined;
}

/**
 * Runs inside the frame. The frame document carries this function's source text, so it must use
 * nothing from outside its own body.
 */
function runChartFrame(frame: Window, scriptUrl: string): void {
  // TradingView codes such as "BTCUSD" or "BINANCE:BTCUSDT"; intervals such as "60" or "D".
  const SYMBOL = /^[A-Za-z0-9:._!-]{1,40}$/;
  const INTERVAL = /^[0-9A-Z]{1,4}$/;
  let Widget: (new (options: Record<string, unknown>) => unknown) | undefined;

  // The parent's origin is the app's; the frame's own is opaque, so the answer goes to any
  // origin. It carries only a status word.
  const report = (chart: string) => frame.parent.postMessage({ chart }, '*');

  frame.addEventListener('message', (event) => {
    const data: unknown = event.data;
    if (!Widget || event.source !== frame.parent || typeof data !== 'object' || data === null) return;
    const { symbol, interval } = data as Record<string, unknown>;
    if (typeof symbol !== 'string' || !SYMBOL.test(symbol)) return;
    if (typeof interval !== 'string' || !INTERVAL.test(interval)) return;
    try {
      new Widget({
        container_id: 'tradingview_chart',
        autosize: true,
        symbol,
        interval,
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
      report('drawn');
    } catch {
      report('failed');
    }
  });

  const script = frame.document.createElement('script');
  script.id = 'tv-script';
  script.src = scriptUrl;
  script.async = true;
  // A script that loads but defines no widget (a captive portal's page, say) has failed too.
  script.addEventListener('load', () => {
    Widget = typeof frame.TradingView?.widget === 'function' ? frame.TradingView.widget : undefined;
    report(Widget ? 'ready' : 'failed');
  });
  script.addEventListener('error', () => report('failed'));
  frame.document.head.appendChild(script);
}

/** The frame's document: a container filling the frame, and the code that draws into it. */
export function chartFrameDocument(scriptUrl: string): string {
  // "<" escaped, so no address can close the script element early.
  const url = JSON.stringify(scriptUrl).replaceAll('<', '\\u003c');
  return [
    '<!DOCTYPE html><html lang="en"><head><meta charset="UTF-8">',
    '<style>html,body{margin:0;height:100%;overflow:hidden}#tradingview_chart{height:100%;width:100%}</style>',
    '</head><body><div id="tradingview_chart"></div>',
    `<script>(${runChartFrame.toString()})(window, ${url});</script>`,
    '</body></html>',
  ].join('');
}
