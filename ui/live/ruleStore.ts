import { serviceAddress } from '../api/serviceInUse';
import { readRules, type NotificationRules } from './notificationRules';

/** One entry per user of each service: user numbers are the service's own. */
export const rulesKey = (userNumber: number): string => `notification_rules ${serviceAddress()} ${userNumber}`;

// Read for every pushed signal, so parsed again only when the entry has changed.
let cached: { key: string; text: string | null; rules: NotificationRules } | undefined;

export function storedRules(key: string): NotificationRules {
  const text = localStorage.getItem(key);
  if (cached?.key !== key || cached.text !== text) {
    let stored: unknown;
    try {
      stored = JSON.parse(text ?? 'null');
    } catch {
      // Damaged: the defaults apply until the rules are next saved.
    }
    cached = { key, text, rules: readRules(stored) };
  }
  return cached.rules;
}

/** The user's rules as they stand at each call; the key is fixed for the life of the sign-in. */
export function rulesOf(userNumber: number): () => NotificationRules {
  const key = rulesKey(userNumber);
  return () => storedRules(key);
}

export function storeRules(key: string, rules: NotificationRules): void {
  const text = JSON.stringify(rules);
  try {
    localStorage.setItem(key, text);
  } catch {
    // Storage full or refused: the rules hold until the entry changes or the window closes.
  }
  cached = { key, text, rules };
}
