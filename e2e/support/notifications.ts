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

/** Installs the recorder in every document of the context, before the page's own scripts run. */
export function recordNotifications(context: BrowserContext): Promise<void> {
  return context.addInitScript(() => {
    const Native = window.Notification;
    if (typeof Native !== 'function') return;
    const raised: RaisedNotification[] = [];
    window.__raisedNotifications = raised;
    // A subclass keeps the static permission and requestPermission of the real one.
    class RecordingNotification extends Native {
      constructor(title: string, options?: NotificationOptions) {
        raised.push({ title, body: options?.body, icon: options?.icon });
        super(title, options);
      }
    }
    window.Notification = RecordingNotification;
  });
}

export function raisedNotifications(page: Page): Promise<RaisedNotification[]> {
  return page.evaluate(() => window.__raisedNotifications ?? []);
}
