import { useState } from 'react';
import { analyticsApi } from '../../api';
import { orderedEntries } from '../../api/orderedJson';
import { asArray, asNumber, asRecord, asString } from '../../api/read';
import { formatConfidence } from '../../format/number';
import { DirectionBadge } from '../../components/DirectionBadge';

const SYMBOLS = 'BTC/USDT,ETH/USDT,SOL/USDT,XAU/USD';
const GRADES = ['STRONG', 'MODERATE', 'WEAK'];
const TIMEFRAMES = ['1h', '4h', '1d'];

const directionColour = (signal: string | undefined) =>
  signal === 'LONG' ? 'var(--green)' : signal === 'SHORT' ? 'var(--red)' : 'var(--text-muted)';

export function ConfluencePanel() {
  // No results until a request has succeeded; a failed run keeps what was there.
  const [results, setResults] = useState<unknown[]>();
  const [running, setRunning] = useState(false);

  const run = async () => {
    setRunning(true);
    try {
      setResults(asArray(asRecord(await analyticsApi.getConfluence(SYMBOLS))?.confluence));
    } catch {
      // Silent by design: the button or the previous cards come back.
    } finally {
      setRunning(false);
    }
  };

  let body;
  if (!results) {
    body = (
      <button type="button" className="trigger-btn" style={{ marginTop: 12 }} disabled={running} onClick={run}>
        {running ? (
          <>
            <span className="spinner-sm" /> Analysing 3 timeframes...
          </>
        ) : (
          '⚡ Run Confluence Analysis'
        )}
      </button>
    );
  } else if (running) {
    body = <div className="panel-loading">Re-running analysis...</div>;
  } else {
    body = (
      <>
        <button type="button" className="refresh-btn" style={{ marginBottom: 12 }} onClick={run}>
          ↺ Refresh
        </button>
        <div className="conf-grid">
          {results.map((entry, i) => (
            <ConfluenceCard key={i} entry={asRecord(entry) ?? {}} />
          ))}
        </div>
      </>
    );
  }

  return (
    <div className="conf-panel">
      <div className="section-header">
        <span className="section-icon">🔭</span>
        <h3>Multi-Timeframe Confluence</h3>
        <span className="section-badge">1H · 4H · 1D</span>
      </div>
      <p className="section-desc">
        Signaux alignés sur 3 timeframes = probabilité de succès significativement plus élevée
      </p>
      {body}
    </div>
  );
}

function ConfluenceCard({ entry }: { entry: Record<string, unknown> }) {
  const strength = asString(entry.strength);
  const overall = asString(entry.overall_signal);
  const score = asNumber(entry.confluence_score) ?? 0;
  const grade = strength && GRADES.includes(strength) ? strength.toLowerCase() : 'conflict';
  return (
    <div className="conf-card">
      <div className="conf-card-top">
        <span className="sm-symbol">{asString(entry.symbol)}</span>
        <span className={`conf-badge conf-${grade}`}>{strength}</span>
        <span style={{ fontWeight: 700, fontSize: 14, color: directionColour(overall) }}>{overall}</span>
      </div>
      <div className="conf-score-row">
        {[0, 1, 2].map((k) => (
          <span key={k} className={k < score ? 'conf-dot filled' : 'conf-dot'} />
        ))}
        <span className="conf-pct">{formatConfidence(entry.avg_confidence)}% avg conf</span>
      </div>
      <div className="conf-tfs">
        {/* In the order the service sent the timeframes. */}
        {orderedEntries(entry.timeframes).map(([timeframe, reading]) => {
          const tf = asRecord(reading) ?? {};
          return (
            <div key={timeframe} className="conf-tf-row">
              <span className="conf-tf-label">
                {TIMEFRAMES.includes(timeframe) ? timeframe.toUpperCase() : timeframe}
              </span>
              <DirectionBadge value={asString(tf.signal) ?? ''} />
              <span className="conf-tf-conf">{formatConfidence(tf.confidence)}%</span>
            </div>
          );
        })}
      </div>
      <p className="conf-rec">{asString(entry.recommendation)}</p>
    </div>
  );
}
