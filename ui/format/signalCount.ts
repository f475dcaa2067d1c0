// The signal counts of the frame. Once the oldest signals had to go, they say how many are held of how many came.

/** Sidebar line: "1 signal loaded", "2 signals loaded"; "5000 newest of 5200 signals loaded". */
export function signalsLoaded(count: number, total: number): string {
  if (total > count) return `${count} newest of ${total} signals loaded`;
  return `${count} signal${count === 1 ? '' : 's'} loaded`;
}

/** Top bar badge, always plural: "1 signals"; "5000 of 5200 signals". */
export function signalsBadge(count: number, total: number): string {
  return total > count ? `${count} of ${total} signals` : `${count} signals`;
}

/** Signals page heading: "All Signals (50)"; "All Signals (5000 of 5200)". */
export function allSignalsHeading(count: number, total: number): string {
  return total > count ? `All Signals (${count} of ${total})` : `All Signals (${count})`;
}
