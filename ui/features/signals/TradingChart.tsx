import { useEffect, useRef, useState } from 'react';
import { CHART_SCRIPT_URL } from '../../config';

declare global {
  interface Window {
    TradingView?: { widget: new (options: Record<string, unknown>) => unknown };
  }
}

const CONTAINER_ID = 'tradingview_chart';
const SCRIPT_ID = 'tv-script';

interface TradingChartProps {
  symbol?: string;
  interval?: string;
}

export function TradingChart({ symbol = 'BTCUSD', interval = '15' }: TradingChartProps) {
  const container = useRef<HTMLDivElement>(null);
  const [loaded, setLoaded] = useState(false);

  // Nothing is undone: the script stays for the life of the window, and the
  // next widget built into the same container replaces the previous one.
  useEffect(() => {
    const createWidget = () => {
      if (!container.current || !window.TradingView) return;
      new window.TradingView.widget({
        container_id: CONTAINER_ID,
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
      setLoaded(true);
    };

    if (window.TradingView) {
      createWidget();
      return;
    }
    // Still loading: queue behind earlier listeners, so the latest inputs win.
    const pending = document.getElementById(SCRIPT_ID);
    if (pending) {
      pending.addEventListener('load', createWidget);
      return;
    }
    const script = document.createElement('script');
    script.id = SCRIPT_ID;
    script.src = CHART_SCRIPT_URL;
    script.async = true;
    script.addEventListener('load', createWidget);
    document.head.appendChild(script);
  }, [symbol, interval]);

  return (
    <div style={{ width: '100%', height: '100%', position: 'relative' }}>
      {!loaded && (
        <div
          style={{
            position: 'absolute',
            inset: 0,
            display: 'flex',
            alignItems: 'center',
            justifyContent: 'center',
            background: '#0d1224',
            color: '#888',
            fontSize: 14,
          }}
        >
          Loading chart...
        </div>
      )}
      <div id={CONTAINER_ID} ref={container} style={{ height: '100%', width: '100%' }} />
    </div>
  );
}
