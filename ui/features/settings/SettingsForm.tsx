import { useState } from 'react';
import type { Profile, ProfileUpdate, Watchlist } from '../../api/model/account';
import { ActionFailure } from '../../components/ActionFailure';
import { useAction } from '../../components/useAction';
import type { RequestState } from '../../components/useRequest';
import { AnalysisTrigger } from './AnalysisTrigger';
import { AutoTradeSettings } from './AutoTradeSettings';
import { DesktopNotifications } from './DesktopNotifications';
import { Failure, failureText } from './Failure';
import { NotificationSettings } from './NotificationSettings';
import { Section } from './SettingsField';
import { profileUpdate, useProfileForm } from './useProfileForm';
import { useSavedMark } from './useSavedMark';
import { WatchlistEditor } from './WatchlistEditor';

const SAVED_FOR_MS = 2000;
const NO_SYMBOLS: readonly string[] = [];

interface SettingsFormProps {
  /** Loaded or failed: the page shows its loading line until both loads have ended once. */
  profile: RequestState<Profile>;
  /** Loaded (none when the user has no watchlist) or failed. */
  watchlist: RequestState<Watchlist | undefined>;
  onReloadProfile: () => Promise<void>;
  onReloadWatchlist: () => Promise<void>;
  onSave: (update: ProfileUpdate) => Promise<void>;
  onRefreshData: () => void;
}

export function SettingsForm({
  profile,
  watchlist,
  onReloadProfile,
  onReloadWatchlist,
  onSave,
  onRefreshData,
}: SettingsFormProps) {
  const loaded = profile.kind === 'loaded' ? profile.data : undefined;
  const [form, change] = useProfileForm(loaded);
  const [saved, showSaved] = useSavedMark(SAVED_FOR_MS);
  // A failed save is said under the button, in the service's words when it gave them; what was typed stays.
  const saving = useAction(onSave, { failed: 'Not saved' });
  // The watchlist as last confirmed, for the notification rules; a user without one has none.
  const [watched, setWatched] = useState<readonly string[]>();
  const watchedSymbols = watchlist.kind === 'loaded' && !watchlist.data ? NO_SYMBOLS : watched;

  const save = async () => {
    const outcome = await saving.run(profileUpdate(form));
    // The error, never the body: that carries the exchange credentials.
    if (outcome.ok) showSaved();
    else console.error('Settings save failed:', outcome.error);
  };

  return (
    <div className="settings-page">
      <div className="settings-header">
        <h2 className="settings-title">Settings</h2>
        <div className="settings-user">
          <strong>{loaded?.username}</strong>
          <span className="settings-email">{loaded?.email}</span>
        </div>
      </div>

      <Section title="Signal Analysis">
        <AnalysisTrigger onRefreshData={onRefreshData} />
      </Section>

      {loaded ? (
        <>
          <Section title="Notifications">
            <NotificationSettings form={form} email={loaded.email} change={change} />
          </Section>

          <Section title="Auto-Trading (Binance)">
            <AutoTradeSettings form={form} change={change} />
          </Section>
        </>
      ) : (
        // Starting values in their place would be saved over the account's real settings.
        <Failure
          text={failureText('Your settings could not be loaded', profile.kind === 'failed' ? profile.error : undefined)}
          onRetry={onReloadProfile}
        />
      )}

      <Section title="Watchlist">
        {watchlist.kind === 'failed' ? (
          <Failure
            text={failureText('Your watchlist could not be loaded', watchlist.error)}
            onRetry={onReloadWatchlist}
          />
        ) : (
          watchlist.kind === 'loaded' &&
          watchlist.data && <WatchlistEditor initial={watchlist.data} onSymbols={setWatched} />
        )}
      </Section>

      <button type="button" className="save-btn" aria-live="polite" disabled={!loaded || saving.busy} onClick={save}>
        {saving.busy ? 'Saving...' : saved ? '✓ Saved!' : 'Save Settings'}
      </button>
      <ActionFailure message={saving.failure} />

      <DesktopNotifications watchlist={watchedSymbols} />
    </div>
  );
}
