import type { Profile, ProfileUpdate, Watchlist } from '../../api/model/account';
import { ActionFailure } from '../../components/ActionFailure';
import { useAction } from '../../components/useAction';
import { AnalysisTrigger } from './AnalysisTrigger';
import { AutoTradeSettings } from './AutoTradeSettings';
import { NotificationSettings } from './NotificationSettings';
import { Section } from './SettingsField';
import { profileUpdate, useProfileForm } from './useProfileForm';
import { useSavedMark } from './useSavedMark';
import { WatchlistEditor } from './WatchlistEditor';

const SAVED_FOR_MS = 2000;

interface SettingsFormProps {
  /** Empty after a failed load: the fields then hold their starting values. */
  profile: Profile;
  watchlist?: Watchlist;
  onSave: (update: ProfileUpdate) => Promise<void>;
  onRefreshData: () => void;
}

export function SettingsForm({ profile, watchlist, onSave, onRefreshData }: SettingsFormProps) {
  const [form, change] = useProfileForm(profile);
  const [saved, showSaved] = useSavedMark(SAVED_FOR_MS);
  // A failed save is said under the button; what was typed stays.
  const saving = useAction(onSave, { failed: 'Not saved' });

  const save = async () => {
    const outcome = await saving.run(profileUpdate(form));
    // The error, never the body: that carries the exchange credentials.
    if (outcome.ok) showSaved();
    else console.error('Settings save failed:', outcome.error);
  };

  return (
    <div className="settings-page">
      <div className="settings-header">
        <h2>Settings</h2>
        <div className="settings-user">
          <strong>{profile.username}</strong>
          <span className="settings-email">{profile.email}</span>
        </div>
      </div>

      <Section title="Signal Analysis">
        <AnalysisTrigger onRefreshData={onRefreshData} />
      </Section>

      <Section title="Notifications">
        <NotificationSettings form={form} email={profile.email} change={change} />
      </Section>

      <Section title="Auto-Trading (Binance)">
        <AutoTradeSettings form={form} change={change} />
      </Section>

      <Section title="Watchlist">{watchlist && <WatchlistEditor initial={watchlist} />}</Section>

      <button type="button" className="save-btn" aria-live="polite" disabled={saving.busy} onClick={save}>
        {saving.busy ? 'Saving...' : saved ? '✓ Saved!' : 'Save Settings'}
      </button>
      <ActionFailure message={saving.failure} />
    </div>
  );
}
