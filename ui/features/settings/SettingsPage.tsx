import { usersApi } from '../../api';
import { NO_PROFILE } from '../../api/model/account';
import { useRequest } from '../../components/useRequest';
import { SettingsForm } from './SettingsForm';

const loadAccount = () =>
  Promise.all([usersApi.getProfile(), usersApi.getWatchlists()]).then(
    ([profile, watchlist]) => ({ profile, watchlist }),
    (error: unknown) => {
      // A request error prints as status and message only.
      console.error('Settings load failed:', error);
      throw error;
    },
  );

export function SettingsPage({ onRefreshData }: { onRefreshData: () => void }) {
  const { state } = useRequest(loadAccount);
  // The page has its own loading line; after a failed load it shows the starting values and no watchlist.
  if (state.kind === 'loading') return <div className="settings-loading">Loading settings...</div>;
  const account = state.kind === 'loaded' ? state.data : undefined;
  return (
    <SettingsForm
      profile={account?.profile ?? NO_PROFILE}
      watchlist={account?.watchlist}
      onSave={(update) => usersApi.updateProfile(update)}
      onRefreshData={onRefreshData}
    />
  );
}
