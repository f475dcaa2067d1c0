// A rejected session reloads the UI; this one-shot note, kept across that reload in the
// tab's session storage, lets the sign-in screen say why it is back.
const EXPIRED = 'session_expired';

export function noteSessionExpired(): void {
  sessionStorage.setItem(EXPIRED, '1');
}

export const sessionExpiredNoted = (): boolean => sessionStorage.getItem(EXPIRED) === '1';

export function clearSessionExpired(): void {
  sessionStorage.removeItem(EXPIRED);
}
