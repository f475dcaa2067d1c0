import { apiClient, SIGN_IN_PATH } from './client';
import { clearIdentity, storedToken, storeIdentity } from './identity';
import { readIdentity, type Identity } from './model/account';

export const authApi = {
  /** Stores and answers the identity the service signed in. */
  async login(email: string, password: string): Promise<Identity> {
    const identity = readIdentity((await apiClient.post(SIGN_IN_PATH, { email, password })).data);
    storeIdentity(identity);
    return identity;
  },

  logout(): void {
    clearIdentity();
  },

  isLoggedIn(): boolean {
    return !!storedToken();
  },
};
