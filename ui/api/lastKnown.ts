// The last answers kept in the profile, so that the next start can paint them before the
// service answers. Each entry is sealed with whose it is and where it came from: one that does
// not match the signed-in user and this build's service, or cannot be read, is never shown.
import { apiBaseUrl } from './serviceInUse';
import { storedUserNumber } from './identity';
import { asNumber, asRecord } from './read';

const PREFIX = 'last_known.';

/** Raise it whenever a kept record changes its shape: older entries are then dropped unread. */
export const LAST_KNOWN_VERSION = 1;

/** An entry longer than this (UTF-16 units) is neither written nor read: storage is small and shared. */
export const MAX_ENTRY_CHARS = 512 * 1024;

export interface Recalled {
  data: unknown;
  savedAt: Date;
}

const keyOf = (name: string) => PREFIX + name;

/** Keeps `data` as the last known answer of `name` for the signed-in user; nothing without one. */
export function remember(name: string, data: unknown, now = new Date()): void {
  const user = storedUserNumber();
  if (!user) return;
  const key = keyOf(name);
  try {
    const text = JSON.stringify({
      version: LAST_KNOWN_VERSION,
      user,
      service: apiBaseUrl(),
      savedAt: now.getTime(),
      data,
    });
    if (text.length <= MAX_ENTRY_CHARS) {
      localStorage.setItem(key, text);
      return;
    }
  } catch {
    // Storage full: fall through.
  }
  // What cannot be kept must not leave an older answer to stand in for it.
  localStorage.removeItem(key);
}

/** The last known answer of `name` and when it was kept; an entry that does not match is removed. */
export function recall(name: string): Recalled | undefined {
  const key = keyOf(name);
  const text = localStorage.getItem(key);
  if (text === null) return undefined;
  const kept = unseal(text);
  if (!kept) localStorage.removeItem(key);
  return kept;
}

/** Sign-out: every kept answer goes, whoever's it was. */
export function forgetAll(): void {
  const keys: string[] = [];
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key?.startsWith(PREFIX)) keys.push(key);
  }
  keys.forEach((key) => localStorage.removeItem(key));
}

function unseal(text: string): Recalled | undefined {
  const user = storedUserNumber();
  if (!user || text.length > MAX_ENTRY_CHARS) return undefined;
  let envelope: Record<string, unknown> | undefined;
  try {
    envelope = asRecord(JSON.parse(text));
  } catch {
    return undefined;
  }
  if (!envelope) return undefined;
  const savedAt = asNumber(envelope.savedAt);
  const matches =
    envelope.version === LAST_KNOWN_VERSION &&
    envelope.user === user &&
    envelope.service === apiBaseUrl() &&
    savedAt !== undefined;
  return matches ? { data: envelope.data, savedAt: new Date(savedAt) } : undefined;
}
