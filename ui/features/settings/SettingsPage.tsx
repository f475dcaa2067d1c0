import { usersApi } from '../../api';
import { useRequest } from '../../components/useRequest';
import { SettingsForm } from './SettingsForm';
import './settings.css';

/** A failed load is logged; a request error prints as status and message only. */
const logged = <T,>(load: () => Promise<T>) =>
  load().catch((error: unknown) => {
    console.error('Settings load failed:', error);
    throw error;
  });

const loadProfile = () => logged(() => usersApi.getProfile());
const loadWatchlist = () => logged(() => usersApi.getWatchlists());

export function SettingsPage({ onRefreshData }: { onRefreshData: () => void }) {
  // Apart, so that a failed watchlist costs only its own section; each has its own retry.
  const profile = useRequest(loadProfile);
  const watchlist = useRequest(loadWatchlist);
  if (profile.state.kind === 'loading' || watchlist.state.kind === 'loading')
    return <div className="settings-loading">Loading settings...</div>;
  return (
    <SettingsForm
      profile={profile.state}
      watchlist={watchlist.state}
      onReloadProfile={profile.reload}
      onReloadWatchlist={watchlist.reload}
      onSave={(update) => usersApi.updateProfile(update)}
      onRefreshData={onRefreshData}
    />
  );
}
