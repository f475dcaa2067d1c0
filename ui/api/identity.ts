// The signed-in identity kept in local storage between runs.
const TOKEN = 'access_token';
const USER_ID = 'user_id';
const USERNAME = 'username';

const text = (value: unknown) => (value === undefined || value === null ? '' : String(value));

/** Stores the sign-in answer's fields, in this order; a missing field is stored empty, never as "undefined". */
export function storeIdentity(token: unknown, userId: unknown, username: unknown): void {
  localStorage.setItem(TOKEN, text(token));
  localStorage.setItem(USER_ID, text(userId));
  localStorage.setItem(USERNAME, text(username));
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

export const storedUsername = (): string | null => localStorage.getItem(USERNAME);

/** The user number from the leading digits of "user_id"; 0 when there is none to read. */
export function storedUserNumber(): number {
  const digits = /^\d*/.exec(localStorage.getItem(USER_ID) ?? '')![0];
  const number = Number(digits);
  return Number.isSafeInteger(number) ? number : 0;
}
