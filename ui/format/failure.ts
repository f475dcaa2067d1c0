// What the user reads when a request fails: the service's own words when it sent any, else what went wrong.
import { RequestError } from '../api/client';
import { refusalReason } from '../api/refusal';

function reason(error: unknown): string {
  if (!(error instanceof RequestError)) return 'something went wrong';
  if (error.timedOut) return 'the service did not answer in time';
  if (error.status === undefined) return 'the service could not be reached';
  if (error.status >= 500) return `the service failed (error ${error.status})`;
  return `the service refused it (error ${error.status})`;
}

/** "Couldn't load — the service did not answer in time."; the service's own reason instead when it gave one. */
export function failureMessage(error: unknown, lead: string): string {
  return refusalReason(error) ?? `${lead} — ${reason(error)}.`;
}

/** Local time of day, 24-hour: "05:47". */
export function formatClock(at: Date): string {
  return `${String(at.getHours()).padStart(2, '0')}:${String(at.getMinutes()).padStart(2, '0')}`;
}

/** When data shown is from: its time of day, with day/month before it when that is not today's ("14/12 05:47"). */
export function formatAsOf(asOf: Date, now: Date): string {
  if (asOf.toDateString() === now.toDateString()) return formatClock(asOf);
  const twoDigits = (n: number) => String(n).padStart(2, '0');
  return `${twoDigits(asOf.getDate())}/${twoDigits(asOf.getMonth() + 1)} ${formatClock(asOf)}`;
}

/** Said above data kept from the last run until an answer of this one replaces it. */
export const keptNote = (asOf: Date, now = new Date()): string => `as of ${formatAsOf(asOf, now)}`;

/** Said beside data kept from an earlier answer when asking again failed. */
export const staleNote = (asOf: Date, now = new Date()): string => `${keptNote(asOf, now)} — couldn't refresh`;

/** The workspace's one line about an outage of the service. */
export const outageNotice = (since: Date): string =>
  `The signal service can't be reached (since ${formatClock(since)}) — still trying.`;
