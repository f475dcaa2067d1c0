// The paint probe (paint-probe.c) from Node: every time it reports is CLOCK_MONOTONIC in ms.
import { execFile, spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { createInterface } from 'node:readline';
import { promisify } from 'node:util';
import type { Box } from './layout.ts';

const run = promisify(execFile);

export class Probe {
  constructor(private readonly binary: string) {}

  private async call(...args: (string | number)[]): Promise<string> {
    const { stdout } = await run(this.binary, args.map(String));
    return stdout.trim();
  }

  async window(pid: number, timeoutMs = 60000): Promise<string> {
    return (await this.call('window', pid, timeoutMs)).split(' ')[0]!;
  }

  /** When the box first shows at least `min` colours: text and controls, not a flat backdrop. */
  async colours(win: string, b: Box, min: number, timeoutMs = 60000): Promise<number> {
    return Number(await this.call('colours', win, b.x, b.y, b.width, b.height, min, timeoutMs));
  }

  snap(win: string, b: Box, file: string): Promise<string> {
    return this.call('snap', win, b.x, b.y, b.width, b.height, file);
  }

  /** When the box first matches a snap taken earlier. */
  async same(win: string, b: Box, file: string, timeoutMs = 60000): Promise<number> {
    return Number(await this.call('same', win, b.x, b.y, b.width, b.height, file, timeoutMs));
  }

  /**
   * Clicks where the pointer is, from inside the probe, and waits until the box differs from
   * what it showed just before (more than 1 % of its pixels): the first paint the click caused there.
   */
  async click(win: string, b: Box, timeoutMs = 5000): Promise<{ clickedAt: number; changedAt?: number }> {
    const out = await run(this.binary, ['click', win, b.x, b.y, b.width, b.height, timeoutMs].map(String)).then(
      ({ stdout }) => stdout,
      (error: { stdout?: string }) => error.stdout ?? '',
    );
    const [clickedAt, changedAt] = out.trim().split(' ').map(Number);
    if (clickedAt === undefined || Number.isNaN(clickedAt)) throw new Error('paint-probe click: no click sent');
    return { clickedAt, changedAt: changedAt === undefined || Number.isNaN(changedAt) ? undefined : changedAt };
  }

  damage(win: string, b: Box): DamageStream {
    return new DamageStream(spawn(this.binary, ['damage', win, b.x, b.y, b.width, b.height].map(String)));
  }
}

/** Damage in a box as it happens; `after(t)` resolves with the first one at or after t. */
export class DamageStream {
  private readonly times: number[] = [];
  private waiter?: { since: number; resolve: (t: number) => void };
  readonly ready: Promise<void>;

  constructor(private readonly child: ChildProcessWithoutNullStreams) {
    let markReady: () => void;
    this.ready = new Promise((resolve) => (markReady = resolve));
    createInterface({ input: child.stdout }).on('line', (line) => {
      if (line === 'ready') return markReady();
      const t = Number(line);
      this.times.push(t);
      if (this.waiter && t >= this.waiter.since) {
        this.waiter.resolve(t);
        this.waiter = undefined;
      }
    });
  }

  /** Resolves once nothing has been damaged for `ms` (or after `limitMs`), so the next change starts from rest. */
  async quiet(ms: number, now: () => number, limitMs = 3000): Promise<void> {
    const deadline = now() + limitMs;
    for (;;) {
      const last = this.times.at(-1) ?? 0;
      if (now() - last >= ms || now() >= deadline) return;
      await new Promise((resolve) => setTimeout(resolve, ms - (now() - last)));
    }
  }

  /** The latest damage seen so far. */
  last(): number | undefined {
    return this.times.at(-1);
  }

  after(since: number, timeoutMs = 3000): Promise<number | undefined> {
    const seen = this.times.find((t) => t >= since);
    if (seen !== undefined) return Promise.resolve(seen);
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        this.waiter = undefined;
        resolve(undefined);
      }, timeoutMs);
      this.waiter = {
        since,
        resolve: (t) => {
          clearTimeout(timer);
          resolve(t);
        },
      };
    });
  }

  close(): void {
    this.child.stdin.end();
  }
}
