// Hostile answers built from the service's real ones, and a check that the app came through them:
// frame in place, no uncaught error, no crashed panel, nothing injected or run.
import type { Page } from 'playwright-core';
import type { BrowserSuite } from './browser-suite.ts';
import type { Script } from './test-service.ts';

/** Runs if any view puts text into the page as markup or follows it as a link. */
export const PAYLOAD = 'javascript:window.__pwned=1//<img src=x onerror="window.__pwned=2"><b data-injected>x</b>';

export type Answer = Omit<Script, 'method' | 'path' | 'sticky'>;

export interface HostileAnswer {
  name: string;
  answer(real: unknown): Answer;
  /** The answer stays on its way for longer than the client waits. */
  slow?: boolean;
  /** Drawing it takes a while: every row of a 10,000-entry list is drawn, a 5 MB text laid out. */
  heavy?: boolean;
}

/** Rewrites every value bottom-up: children first, then the container holding them. */
function rewrite(value: unknown, change: (value: unknown) => unknown): unknown {
  if (Array.isArray(value)) return change(value.map((item) => rewrite(item, change)));
  if (isRecord(value))
    return change(Object.fromEntries(Object.entries(value).map(([k, v]) => [k, rewrite(v, change)])));
  return change(value);
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  value !== null && typeof value === 'object' && !Array.isArray(value);

/** Keys that name data (a symbol, a date, a ticker) rather than a field: views show those. */
const isDataKey = (key: string) => !/^[a-z][a-z0-9_]*$/.test(key);

/** The first non-empty list, searched breadth-first, grown to `size` copies of its first entry. */
function growFirstList(value: unknown, size: number): unknown {
  const queue: unknown[] = [value];
  while (queue.length > 0) {
    const next = queue.shift();
    if (Array.isArray(next) && next.length > 0) {
      const first = next[0];
      next.splice(0, next.length, ...Array.from({ length: size }, () => first));
      return value;
    }
    if (Array.isArray(next)) continue;
    if (isRecord(next)) queue.push(...Object.values(next));
  }
  return value;
}

/** The first text found, depth-first, made `bytes` long. */
function lengthenFirstText(value: unknown, bytes: number): unknown {
  let done = false;
  const long = 'lorem ipsum '.repeat(Math.ceil(bytes / 12));
  return rewrite(value, (v) => {
    if (typeof v !== 'string' || done) return v;
    done = true;
    return long;
  });
}

const copy = (value: unknown): unknown => JSON.parse(JSON.stringify(value));

export const HOSTILE_ANSWERS: HostileAnswer[] = [
  {
    name: 'malformed JSON',
    answer: (real) => ({ text: JSON.stringify(real).slice(0, Math.ceil(JSON.stringify(real).length / 2)) }),
  },
  {
    name: 'numbers sent as text',
    answer: (real) => ({ body: rewrite(real, (v) => (typeof v === 'number' ? String(v) : v)) }),
  },
  {
    name: 'lists sent as objects',
    answer: (real) => ({ body: rewrite(real, (v) => (Array.isArray(v) ? { ...v } : v)) }),
  },
  {
    name: 'null for every value',
    answer: (real) => ({ body: rewrite(real, (v) => (v !== null && typeof v === 'object' ? v : null)) }),
  },
  { name: 'a null answer', answer: () => ({ text: 'null', contentType: 'application/json' }) },
  { name: 'every field missing', answer: (real) => ({ body: rewrite(real, (v) => (isRecord(v) ? {} : v)) }) },
  { name: 'a list of 10,000 entries', answer: (real) => ({ body: growFirstList(copy(real), 10_000) }), heavy: true },
  { name: 'a 5 MB text', answer: (real) => ({ body: lengthenFirstText(real, 5 * 2 ** 20) }), heavy: true },
  {
    name: 'markup and script in every text',
    answer: (real) => ({
      body: rewrite(real, (v) => {
        if (typeof v === 'string') return PAYLOAD;
        if (!isRecord(v)) return v;
        return Object.fromEntries(Object.entries(v).map(([k, item], i) => [isDataKey(k) ? `${PAYLOAD}${i}` : k, item]));
      }),
    }),
  },
  {
    name: 'a 500 with an HTML page',
    answer: () => ({
      status: 500,
      text: `<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1>${PAYLOAD}</body></html>`,
      contentType: 'text/html',
    }),
  },
  // Last: the shared reload it starts keeps the refresh button busy until the client gives up.
  { name: 'an answer after 30 s', answer: (real) => ({ body: real, delayMs: 30_000 }), slow: true },
];

/** Watches one page for dialogs; `faults` then lists what went wrong since `since()` was taken. */
export class Hostility {
  private readonly dialogs: string[] = [];

  constructor(
    private readonly suite: BrowserSuite,
    private readonly page: Page,
  ) {
    page.on('dialog', (dialog) => {
      this.dialogs.push(`${dialog.type()}: ${dialog.message()}`);
      void dialog.dismiss();
    });
  }

  /** A mark in the console record and the dialog list. */
  since(): { console: number; dialogs: number } {
    return { console: this.suite.console.lines.length, dialogs: this.dialogs.length };
  }

  async faults(mark: { console: number; dialogs: number }): Promise<string[]> {
    const seen = await this.page.evaluate(() => ({
      frame: document.querySelector('.sidebar-nav') !== null && document.querySelector('.topbar-title') !== null,
      pwned: (window as unknown as { __pwned?: unknown }).__pwned ?? null,
      injected: document.querySelectorAll('img[src="x"], [data-injected]').length,
      links: Array.from(document.querySelectorAll('*')).filter((element) =>
        Array.from(element.attributes).some((attribute) => /^\s*javascript:/i.test(attribute.value)),
      ).length,
      crashed: Array.from(document.querySelectorAll('[role=alert]'), (element) => element.textContent ?? '').filter(
        (text) => text.includes('is unavailable'),
      ),
    }));
    await this.suite.console.settle();
    const errors = this.suite.console.lines.slice(mark.console).filter((line) => line.startsWith('[pageerror]'));
    return [
      ...(seen.frame ? [] : ['the sidebar or top bar is gone']),
      ...(seen.pwned === null ? [] : [`injected script ran (${String(seen.pwned)})`]),
      ...(seen.injected === 0 ? [] : [`${seen.injected} injected element(s) in the page`]),
      ...(seen.links === 0 ? [] : [`${seen.links} javascript: attribute(s) in the page`]),
      ...seen.crashed.map((text) => `crashed: ${text}`),
      ...errors.map((line) => line.split('\n')[0]!),
      ...this.dialogs.slice(mark.dialogs).map((dialog) => `dialog ${dialog}`),
    ];
  }
}
