// ISO 8601 as the service writes it. Parsed here rather than by Date.parse, which
// reads a date without time as UTC and differs between engines on fraction digits.
const SERVICE_TIME =
  /^(\d{4})-(\d\d)-(\d\d)(?:[T ](\d\d):(\d\d)(?::(\d\d)(?:[.,](\d+))?)?)?(?:(Z)|([+-])(\d\d)(?::?(\d\d))?)?$/i;

/** A time without zone offset is local time of this machine; "Z" or an offset names the instant. */
export function parseServiceTime(text: string | undefined): Date | undefined {
  const parts = text === undefined ? null : SERVICE_TIME.exec(text.trim());
  if (!parts) return undefined;
  const [year, month, day, hour, minute, second] = parts.slice(1, 7).map((part) => Number(part ?? 0));
  const millisecond = Number((parts[7] ?? '').padEnd(3, '0').slice(0, 3));
  if (!parts[8] && !parts[9]) return new Date(year, month - 1, day, hour, minute, second, millisecond);
  const offsetMinutes = parts[9] ? (parts[9] === '-' ? -1 : 1) * (Number(parts[10]) * 60 + Number(parts[11] ?? 0)) : 0;
  return new Date(Date.UTC(year, month - 1, day, hour, minute, second, millisecond) - offsetMinutes * 60000);
}

const twoDigits = (n: number) => String(n).padStart(2, '0');

/** Signal time, fr-FR style in local time: "14/12 09:05" (day/month hour:minute). */
export function formatSignalTime(createdAt: string | undefined): string {
  const date = parseServiceTime(createdAt);
  if (!date) return '—';
  return `${twoDigits(date.getDate())}/${twoDigits(date.getMonth() + 1)} ${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
}

const DAY_KEY = /^(\d{4})-(\d\d)-(\d\d)$/;

/**
 * A calendar day key "2025-03-07" read at 12:00 UTC and written in local time, en-US:
 * "Friday, Mar 7". Zones at UTC+12 and beyond show the following day. A key that is
 * no real date is shown as sent.
 */
export function formatDayHeader(key: string): string {
  const parts = DAY_KEY.exec(key);
  if (!parts) return key;
  const [year, month, day] = parts.slice(1).map(Number);
  const noon = new Date(Date.UTC(year, month - 1, day, 12));
  // Date.UTC rolls "02-30" over into March; such a key names no day.
  if (noon.getUTCFullYear() !== year || noon.getUTCMonth() !== month - 1 || noon.getUTCDate() !== day) return key;
  return noon.toLocaleDateString('en-US', { weekday: 'long', month: 'short', day: 'numeric' });
}

/** Time of day of a service time in local time, default-locale form with seconds; undefined when unreadable. */
export function formatTimeOfDay(text: string | undefined): string | undefined {
  return parseServiceTime(text)?.toLocaleTimeString();
}

/** Local date and time of a service time in the default-locale form; undefined when unreadable. */
export function formatLocalDateTime(text: string | undefined): string | undefined {
  return parseServiceTime(text)?.toLocaleString();
}
