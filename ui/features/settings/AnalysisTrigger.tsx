import { useState } from 'react';
import { errorDetail, signalsApi } from '../../api';
import { asNumber, asRecord, asString } from '../../api/read';

const REFRESH_DELAY_MS = 1000;

/** Asks the service for an analysis run now; new signals reach the frame by a delayed reload. */
export function AnalysisTrigger({ onRefreshData }: { onRefreshData: () => void }) {
  const [analysing, setAnalysing] = useState(false);
  const [message, setMessage] = useState('');

  const trigger = async () => {
    setAnalysing(true);
    setMessage('');
    try {
      const answer = asRecord(await signalsApi.triggerNow());
      setMessage('✓ ' + (asString(answer?.message) ?? ''));
      // Not cancelled when the page is left: the frame outlives it.
      if ((asNumber(answer?.signals_generated) ?? 0) > 0) setTimeout(() => onRefreshData(), REFRESH_DELAY_MS);
    } catch (error) {
      setMessage('✗ ' + (errorDetail(error) ?? 'Error triggering analysis'));
    } finally {
      setAnalysing(false);
    }
  };

  return (
    <>
      <p className="settings-desc">
        Signals are generated automatically every hour. Click below to run an immediate analysis on your watchlist.
      </p>
      <button type="button" className="trigger-btn" disabled={analysing} onClick={trigger}>
        {analysing ? (
          <>
            <span className="spinner-sm" /> Analyzing markets...
          </>
        ) : (
          '⚡ Generate Signals Now'
        )}
      </button>
      {message && <p className={message.startsWith('✓') ? 'trigger-msg ok' : 'trigger-msg err'}>{message}</p>}
      <p className="settings-hint">Uses TAAPI + Groq AI — takes 10-30 seconds per symbol</p>
    </>
  );
}
