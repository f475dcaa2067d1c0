import { useEffect, useReducer, useRef } from 'react';
import { CHART_SCRIPT_URL } from '../../config';
import { chartFrameDocument, readChartReport } from './chartFrame';
import { CHART_LOAD_TIMEOUT_MS, nextChartPhase } from './chartLoad';
import './tradingChart.css';

const CONTAINER_ID = 'tradingview_chart';
const FRAME_DOCUMENT = chartFrameDocument(CHART_SCRIPT_URL);

interface TradingChartProps {
  symbol?: string;
  interval?: string;
}

/**
 * TradingView's chart, drawn inside a sandboxed frame of its own (see chartFrame). Every change of
 * symbol or interval draws a new chart in the same frame; the frame loads the script once.
 */
export function TradingChart({ symbol = 'BTCUSD', interval = '15' }: TradingChartProps) {
  const frame = useRef<HTMLIFrameElement>(null);
  const [phase, dispatch] = useReducer(nextChartPhase, 'loading');
  const waiting = phase === 'loading' || phase === 'ready';
  const accepting = phase === 'ready' || phase === 'shown';

  useEffect(() => {
    const onMessage = (event: MessageEvent) => {
      // Only the chart's own frame speaks for the chart.
      if (!frame.current || event.source !== frame.current.contentWindow) return;
      const report = readChartReport(event.data);
      if (report) dispatch(report);
    };
    window.addEventListener('message', onMessage);
    return () => window.removeEventListener('message', onMessage);
  }, []);

  useEffect(() => {
    if (!waiting) return;
    const timer = setTimeout(() => dispatch('timeout'), CHART_LOAD_TIMEOUT_MS);
    return () => clearTimeout(timer);
  }, [waiting]);

  useEffect(() => {
    // The frame's origin is opaque, so no narrower target reaches it; the message is only the
    // symbol and interval.
    if (accepting) frame.current?.contentWindow?.postMessage({ symbol, interval }, '*');
  }, [accepting, symbol, interval]);

  return (
    <div className="chart-box">
      {waiting && <div className="chart-overlay">Loading chart...</div>}
      {phase === 'failed' && (
        <div className="chart-overlay chart-failed">
          <p role="alert">Chart unavailable — the chart script could not be loaded.</p>
          <button type="button" className="refresh-btn" onClick={() => dispatch('retry')}>
            Retry
          </button>
        </div>
      )}
      <div id={CONTAINER_ID} className="chart-area">
        {/* A failed frame goes; a retry builds a fresh one. */}
        {phase !== 'failed' && (
          <iframe
            ref={frame}
            title="Market chart"
            sandbox="allow-scripts"
            srcDoc={FRAME_DOCUMENT}
            className="chart-frame"
          />
        )}
      </div>
    </div>
  );
}
