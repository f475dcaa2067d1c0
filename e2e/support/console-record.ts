// Keeps everything the page writes to its console, including what hides inside logged objects: an
// error's text omits its own members, and that is where a request's headers would travel.
import type { ConsoleMessage, JSHandle, Page } from 'playwright-core';

export class ConsoleRecord {
  readonly lines: string[] = [];
  private readonly pending: Promise<void>[] = [];

  watch(page: Page): void {
    page.on('console', (message) => this.pending.push(this.add(message)));
    page.on('pageerror', (error) => this.lines.push(`[pageerror] ${error.stack ?? error.message}`));
  }

  /** Waits until every message seen so far has been read in full. */
  async settle(): Promise<void> {
    await Promise.allSettled(this.pending.splice(0));
  }

  includes(text: string): boolean {
    return this.lines.some((line) => line.includes(text));
  }

  private async add(message: ConsoleMessage): Promise<void> {
    const index = this.lines.push(`[${message.type()}] ${message.text()}`) - 1;
    const inside = await Promise.all(message.args().map((arg) => everyTextIn(arg).catch(() => '')));
    this.lines[index] += ` ${inside.join(' ')}`;
  }
}

/** Every key, string and number reachable from the value, own hidden members included. */
function everyTextIn(handle: JSHandle): Promise<string> {
  // One anonymous function with no named helpers inside: the test runner's compiler would wrap
  // those in a naming helper that the page does not have.
  return handle.evaluate((root) => {
    const texts: string[] = [];
    const seen = new Set<unknown>();
    const pending: [unknown, number][] = [[root, 0]];
    while (pending.length > 0 && seen.size < 5000) {
      const [value, depth] = pending.pop()!;
      if (value === null || value === undefined || typeof value === 'function') continue;
      if (typeof value !== 'object') {
        texts.push(String(value));
        continue;
      }
      if (seen.has(value) || depth > 8) continue;
      seen.add(value);
      for (const key of Object.getOwnPropertyNames(value)) {
        texts.push(key);
        try {
          pending.push([(value as Record<string, unknown>)[key], depth + 1]);
        } catch {
          // A throwing getter hides nothing that could be printed.
        }
      }
    }
    return texts.join(' ');
  });
}
