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
    /** The notifications themselves, in the same order, so a test can click one. */
    __notificationObjects?: Notification[];
  }
}

// Plain script text: the test runner's compiler would wrap a named class in helpers the page lacks.
// A subclass keeps the static permission and requestPermission of the real constructor.
const RECORDER = `(() => {
  const Native = window.Notification;
  if (typeof Native !== 'function') return;
  const raised = [];
  const objects = [];
  window.__raisedNotifications = raised;
  window.__notificationObjects = objects;
  window.Notification = class extends Native {
    constructor(title, options) {
      raised.push({ title, body: options?.body, icon: options?.icon });
      super(title, options);
      objects.push(this);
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

/** Clicks the notification raised `index`th, as the desktop reports a click on it. */
export async function clickNotification(page: Page, index: number): Promise<void> {
  await page.evaluate((at) => window.__notificationObjects?.[at]?.dispatchEvent(new Event('click')), index);
}
