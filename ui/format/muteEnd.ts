const twoDigits = (n: number) => String(n).padStart(2, '0');

const dayNumber = (date: Date) =>
  Math.round(new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime() / 86_400_000);

/** When a mute ends, on this machine's clock: "15:04", "tomorrow 00:00", or "14/12 09:05" further off. */
export function formatMuteEnd(until: number, now: number): string {
  const end = new Date(until);
  const time = `${twoDigits(end.getHours())}:${twoDigits(end.getMinutes())}`;
  const days = dayNumber(end) - dayNumber(new Date(now));
  if (days === 0) return time;
  if (days === 1) return `tomorrow ${time}`;
  return `${twoDigits(end.getDate())}/${twoDigits(end.getMonth() + 1)} ${time}`;
}
