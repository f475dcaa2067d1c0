import type { Outcome } from '../../components/useAction';

/** Signals with an execute request out, and those executed, by key. */
export interface ExecutionsView {
  readonly running: ReadonlySet<string>;
  readonly done: ReadonlySet<string>;
}

/**
 * The execute requests of one sign-in, shared by every list that shows its signals: a signal
 * whose request is out, or has succeeded, cannot be sent again, from this list or another,
 * and one request's end frees only its own signal.
 */
export class Executions {
  private view: ExecutionsView = { running: new Set(), done: new Set() };
  private readonly listeners = new Set<() => void>();

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  readonly current = (): ExecutionsView => this.view;

  /** Sends the request for `key` unless one is out or has succeeded; nothing when it was not sent. */
  async run(key: string, request: () => Promise<void>): Promise<Outcome<void> | undefined> {
    if (this.view.running.has(key) || this.view.done.has(key)) return undefined;
    this.change(key, true, false);
    try {
      await request();
      this.change(key, false, true);
      return { ok: true, value: undefined };
    } catch (error) {
      this.change(key, false, false);
      return { ok: false, error };
    }
  }

  private change(key: string, running: boolean, done: boolean): void {
    const next = { running: new Set(this.view.running), done: new Set(this.view.done) };
    if (running) next.running.add(key);
    else next.running.delete(key);
    if (done) next.done.add(key);
    this.view = next;
    this.listeners.forEach((listener) => listener());
  }
}
