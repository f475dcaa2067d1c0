import { useState } from 'react';
import { signalsApi } from '../../api';
import type { AnalysisRun } from '../../api/model/account';
import { useAction } from '../../components/useAction';

const REFRESH_DELAY_MS = 1000;

/** Asks the service for an analysis run now; new signals reach the frame by a delayed reload. */
export function AnalysisTrigger({ onRefreshData }: { onRefreshData: () => void }) {
  const [done, setDone] = useState<AnalysisRun>();
  // A failed run is stated in red below the button.
  const analysis = useAction(() => signalsApi.triggerNow(), { failed: 'Error triggering analysis' });

  const trigger = async () => {
    setDone(undefined);
    const outcome = await analysis.run();
    if (!outcome.ok) return;
    setDone(outcome.value);
    // Not cancelled when the page is left: the frame outlives it.
    if (outcome.value.signals_generated > 0) setTimeout(() => onRefreshData(), REFRESH_DELAY_MS);
  };

  return (
    <>
      <p className="settings-desc">
        Signals are generated automatically every hour. Click below to run an immediate analysis on your watchlist.
      </p>
      <button type="button" className="trigger-btn" disabled={analysis.busy} onClick={trigger}>
        {analysis.busy ? (
          <>
            <span className="spinner-sm" /> Analyzing markets...
          </>
        ) : (
          '⚡ Generate Signals Now'
        )}
      </button>
      <div role="status">
        {analysis.failure !== undefined && <p className="trigger-msg err">✗ {analysis.failure}</p>}
        {done && <p className="trigger-msg ok">✓ {done.message}</p>}
      </div>
      <p className="settings-hint">Uses TAAPI + Groq AI — takes 10-30 seconds per symbol</p>
    </>
  );
}
