import { useState } from 'react';
import { analyticsApi } from '../../api';
import type { Confluence } from '../../api/model/analytics';
import { CONFLUENCE_SYMBOLS } from '../../api/symbols';
import { THEME } from '../../format/colour';
import { formatConfidence } from '../../format/number';
import { DirectionBadge } from '../../components/DirectionBadge';
import { ActionFailure } from '../../components/ActionFailure';
import { PanelState } from '../../components/PanelState';
import { SectionHeader } from '../../components/SectionHeader';
import { useAction } from '../../components/useAction';
import './confluence.css';

const GRADES = ['STRONG', 'MODERATE', 'WEAK'];
const TIMEFRAMES = ['1h', '4h', '1d'];

const directionColour = (signal: string | undefined) =>
  signal === 'LONG' ? THEME.gain : signal === 'SHORT' ? THEME.loss : 'var(--text-muted)';

export function ConfluencePanel() {
  // No results until a request has succeeded; a failed run keeps what was there.
  const [results, setResults] = useState<Confluence[]>();
  // After a failure the button or the previous cards come back, with the failure said below them.
  const analysis = useAction(() => analyticsApi.getConfluence(CONFLUENCE_SYMBOLS.join(',')), {
    failed: 'Confluence analysis failed',
  });
  const running = analysis.busy;

  const run = async () => {
    const outcome = await analysis.run();
    if (outcome.ok) setResults(outcome.value);
  };

  let body;
  if (!results) {
    body = (
      <button type="button" className="trigger-btn conf-run" disabled={running} onClick={run}>
        {running ? (
          <>
            <span className="spinner-sm" /> Analysing 3 timeframes...
          </>
        ) : (
          '⚡ Run Confluence Analysis'
        )}
      </button>
    );
  } else {
    // Only the cards of a finished run are shown: a re-run hides them until it ends.
    body = (
      <PanelState
        request={{ state: running ? { kind: 'loading' } : { kind: 'loaded', data: results }, reload: run }}
        loading="Re-running analysis..."
      >
        {(entries) => (
          <>
            <button type="button" className="refresh-btn conf-rerun" onClick={run}>
              ↺ Refresh
            </button>
            <div className="conf-grid">
              {entries.map((entry, i) => (
                <ConfluenceCard key={i} entry={entry} />
              ))}
            </div>
          </>
        )}
      </PanelState>
    );
  }

  return (
    <div className="conf-panel surface-panel">
      <SectionHeader icon="🔭" title="Multi-Timeframe Confluence" badge="1H · 4H · 1D" plain />
      <p className="section-desc">
        Signaux alignés sur 3 timeframes = probabilité de succès significativement plus élevée
      </p>
      {body}
      <ActionFailure message={analysis.failure} />
    </div>
  );
}

function ConfluenceCard({ entry }: { entry: Confluence }) {
  const { strength, overall_signal: overall, confluence_score: score } = entry;
  const grade = strength && GRADES.includes(strength) ? strength.toLowerCase() : 'conflict';
  return (
    <div className="conf-card surface-card">
      <div className="conf-card-top">
        <span className="sm-symbol">{entry.symbol}</span>
        <span className={`conf-badge conf-${grade}`}>{strength}</span>
        <span className="conf-overall" style={{ color: directionColour(overall) }}>
          {overall}
        </span>
      </div>
      <div className="conf-score-row">
        {[0, 1, 2].map((k) => (
          <span key={k} className={k < score ? 'conf-dot filled' : 'conf-dot'} />
        ))}
        <span className="conf-pct">{formatConfidence(entry.avg_confidence)}% avg conf</span>
      </div>
      <div className="conf-tfs">
        {/* In the order the service sent the timeframes. */}
        {entry.timeframes.map(({ timeframe, signal, confidence }) => (
          <div key={timeframe} className="conf-tf-row">
            <span className="conf-tf-label">
              {TIMEFRAMES.includes(timeframe) ? timeframe.toUpperCase() : timeframe}
            </span>
            <DirectionBadge value={signal} />
            <span className="conf-tf-conf">{formatConfidence(confidence)}%</span>
          </div>
        ))}
      </div>
      <p className="conf-rec">{entry.recommendation}</p>
    </div>
  );
}
