import { apiClient } from './client';
import { readFirstWatchlist, readProfile, readWatchlist, type Profile, type Watchlist } from './model/account';
import { servicePath } from './path';

export const usersApi = {
  async getProfile(): Promise<Profile> {
    return readProfile((await apiClient.get('/users/me')).data);
  },

  /** Members left undefined are not sent. */
  async updateProfile(profile: Record<string, unknown>): Promise<void> {
    await apiClient.put('/users/me', profile);
  },

  /** The first of the user's watchlists: the one the settings edit. */
  async getWatchlists(): Promise<Watchlist | undefined> {
    return readFirstWatchlist((await apiClient.get('/users/watchlists')).data);
  },

  async updateWatchlist(
    id: number | string,
    name: string | undefined,
    symbols: string[],
  ): Promise<Watchlist | undefined> {
    return readWatchlist((await apiClient.put(servicePath`/users/watchlists/${id}`, { name, symbols })).data);
  },
};
