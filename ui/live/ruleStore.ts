import { serviceAddress } from '../config';
import { readRules, type NotificationRules } from './notificationRules';

/** One entry per user of each service: user numbers are the service's own. */
export const rulesKey = (userNumber: number): string => `notification_rules ${serviceAddress()} ${userNumber}`;

// Read for every pushed signal, so kept parsed until the next write.
let cached: { key: string; rules: NotificationRules } | undefined;

export function storedRules(key: string): NotificationRules {
  if (cached?.key !== key) {
    let stored: unknown;
    try {
      stored = JSON.parse(localStorage.getItem(key) ?? 'null');
    } catch {
      // Damaged: the defaults apply until the rules are next saved.
    }
    cached = { key, rules: readRules(stored) };
  }
  return cached.rules;
}

/** The user's rules as they stand at each call; the key is fixed for the life of the sign-in. */
export function rulesOf(userNumber: number): () => NotificationRules {
  const key = rulesKey(userNumber);
  return () => storedRules(key);
}

export function storeRules(key: string, rules: NotificationRules): void {
  cached = { key, rules };
  try {
    localStorage.setItem(key, JSON.stringify(rules));
  } catch {
    // Storage full or refused: the rules hold until the window closes.
  }
}
