import { RequestError } from './client';
import { asArray, asRecord, asString } from './read';

/**
 * Why the service refused a request, in its own words: its `detail` text, or the `msg` of each
 * entry when `detail` is a validation list ([{loc, msg, ...}], as a 422 answer carries it).
 */
export function refusalReason(error: unknown): string | undefined {
  if (!(error instanceof RequestError)) return undefined;
  const detail = asRecord(error.body)?.detail;
  const said = typeof detail === 'string' ? [detail] : asArray(detail).map((entry) => asString(asRecord(entry)?.msg));
  return said.filter((text) => text?.trim()).join('; ') || undefined;
}
