import { apiClient } from './client';
import { servicePath } from './path';

export const usersApi = {
  async getProfile(): Promise<unknown> {
    return (await apiClient.get('/users/me')).data;
  },

  /** Members left undefined are not sent. */
  async updateProfile(profile: Record<string, unknown>): Promise<unknown> {
    return (await apiClient.put('/users/me', profile)).data;
  },

  async getWatchlists(): Promise<unknown> {
    return (await apiClient.get('/users/watchlists')).data;
  },

  async updateWatchlist(id: number | string, name: string, symbols: string[]): Promise<unknown> {
    return (await apiClient.put(servicePath`/users/watchlists/${id}`, { name, symbols })).data;
  },
};
