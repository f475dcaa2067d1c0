// A signal's time as its detail shows it: in full, and how long ago.
import { parseServiceTime } from './date';

const two = (n: number) => String(n).padStart(2, '0');

/** fr-FR style in local time, with the year: "01/03/2024 14:05"; "—" when unreadable. */
export function formatFullSignalTime(createdAt: string | undefined): string {
  const date = parseServiceTime(createdAt);
  if (!date) return '—';
  return `${two(date.getDate())}/${two(date.getMonth() + 1)}/${date.getFullYear()} ${two(date.getHours())}:${two(date.getMinutes())}`;
}

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

/** How long before `now` (ms) a service time was: "just now", "5 min ago", "3 h ago", "2 days ago"; "in 5 min" ahead. */
export function timeAgo(createdAt: string | undefined, now: number): string {
  const at = parseServiceTime(createdAt)?.getTime();
  if (at === undefined) return '—';
  const past = now - at;
  const span = Math.abs(past);
  if (span < MINUTE) return 'just now';
  const amount =
    span < HOUR
      ? `${Math.floor(span / MINUTE)} min`
      : span < DAY
        ? `${Math.floor(span / HOUR)} h`
        : `${Math.floor(span / DAY)} day${span < 2 * DAY ? '' : 's'}`;
  return past > 0 ? `${amount} ago` : `in ${amount}`;
}
