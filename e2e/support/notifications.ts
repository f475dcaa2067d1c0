// Records every desktop notification the page raises, while still raising it through the browser's own API.
import type { BrowserContext, Page } from 'playwright-core';

export interface RaisedNotification {
  title: string;
  body?: string;
  icon?: string;
}

declare global {
  interface Window {
    __raisedNotifications?: RaisedNotification[];
  }
}

// Plain script text: the test runner's compiler would wrap a named class in helpers the page lacks.
// A subclass keeps the static permission and requestPermission of the real constructor.
const RECORDER = `(() => {
  const Native = window.Notification;
  if (typeof Native !== 'function') return;
  const raised = [];
  window.__raisedNotifications = raised;
  window.Notification = class extends Native {
    constructor(title, options) {
      raised.push({ title, body: options?.body, icon: options?.icon });
      super(title, options);
    }
  };
})();`;

/** Installs the recorder in every document of the context, before the page's own scripts run. */
export async function recordNotifications(context: BrowserContext): Promise<void> {
  await context.addInitScript({ content: RECORDER });
}

export function raisedNotifications(page: Page): Promise<RaisedNotification[]> {
  return page.evaluate(() => window.__raisedNotifications ?? []);
}
