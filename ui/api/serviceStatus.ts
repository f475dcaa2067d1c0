/**
 * Whether the signal service answers, as the requests find it: one outage starts with the first
 * request that gets no answer (or a 5xx one) and ends with the next request that succeeds.
 * Refusals (4xx) come from a service that is there, so they neither start nor end one.
 */
export type Outage = { since: Date } | undefined;

let outage: Outage;
const listeners = new Set<() => void>();

const notify = () => listeners.forEach((listener) => listener());

export const serviceOutage = {
  current: (): Outage => outage,
  subscribe(listener: () => void): () => void {
    listeners.add(listener);
    return () => listeners.delete(listener);
  },
};

export function reportServiceAnswered(): void {
  if (!outage) return;
  outage = undefined;
  notify();
}

/** Keeps the first moment of an outage already under way. */
export function reportServiceUnreachable(at = new Date()): void {
  if (outage) return;
  outage = { since: at };
  notify();
}
