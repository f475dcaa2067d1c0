/** Delays that the service can cancel all at once when it shuts down. */
export class PendingTimers {
  private readonly timers = new Set<NodeJS.Timeout>();

  /** Resolves after the delay; never resolves once cancelled. */
  wait(ms: number): Promise<void> {
    return new Promise((resolve) => this.after(ms, resolve));
  }

  after(ms: number, action: () => void): void {
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      action();
    }, ms);
    this.timers.add(timer);
  }

  cancelAll(): void {
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
  }
}
