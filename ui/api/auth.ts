import { apiClient, SIGN_IN_PATH } from './client';
import { clearIdentity, storedToken, storeIdentity } from './identity';
import { asRecord } from './read';

export const authApi = {
  async login(email: string, password: string): Promise<unknown> {
    const { data } = await apiClient.post(SIGN_IN_PATH, { email, password });
    const answer = asRecord(data);
    storeIdentity(answer?.access_token, answer?.user_id, answer?.username);
    return data;
  },

  logout(): void {
    clearIdentity();
  },

  isLoggedIn(): boolean {
    return !!storedToken();
  },
};
