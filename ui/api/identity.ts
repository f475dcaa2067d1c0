// The signed-in identity kept in local storage between runs.
import type { Identity } from './model/account';

const TOKEN = 'access_token';
const USER_ID = 'user_id';
const USERNAME = 'username';

/** Stores the identity read from the sign-in answer, in this order. */
export function storeIdentity(identity: Identity): void {
  localStorage.setItem(TOKEN, identity.access_token);
  localStorage.setItem(USER_ID, identity.user_id);
  localStorage.setItem(USERNAME, identity.username);
}

/** Sign-out: forget everything. */
export function clearIdentity(): void {
  [TOKEN, USER_ID, USERNAME].forEach((key) => localStorage.removeItem(key));
}

/** A rejected token: forget the credentials but keep the user name. */
export function forgetSession(): void {
  localStorage.removeItem(TOKEN);
  localStorage.removeItem(USER_ID);
}

export const storedToken = (): string | null => localStorage.getItem(TOKEN);

/** The user number from the leading digits of "user_id"; 0 when there is none to read. */
export function storedUserNumber(): number {
  const digits = /^\d*/.exec(localStorage.getItem(USER_ID) ?? '')![0];
  const number = Number(digits);
  return Number.isSafeInteger(number) ? number : 0;
}
