// Page objects: the sign-in screen and the workspace, seen the way a user sees them.
import { AssertionError } from 'node:assert';
import type { Frame, Locator, Page } from 'playwright-core';

declare global {
  interface Window {
    /** Every option set the chart stand-in was built with, in order (in the chart's frame). */
    __tvWidgets?: Record<string, unknown>[];
  }
}

/** Each page by its sidebar label, with a text that shows once its panels have loaded. */
export const PAGES = [
  ['Dashboard', 'Latest Signals'],
  ['Signals', 'Multi-Timeframe Confluence'],
  ['Markets', 'African Stock Exchanges'],
  ['Analytics', 'Backtesting Engine'],
  ['Paper', 'Paper Trading'],
  ['Settings', 'Save Settings'],
] as const;

/** What a panel, the settings or the chart shows until its data has come. */
export const STILL_LOADING = '.panel-loading, .settings-loading, .chart-container :text("Loading chart...")';

const exactly = (text: string) => new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`);

/** Waits until one of the located elements reads exactly `text`. */
export async function expectText(locator: Locator, text: string, timeout?: number): Promise<void> {
  try {
    await locator
      .filter({ hasText: exactly(text) })
      .first()
      .waitFor({ timeout });
  } catch {
    const seen = await locator.allTextContents().catch(() => []);
    throw new AssertionError({
      message: `expected "${text}", saw ${JSON.stringify(seen)}`,
      actual: seen,
      expected: text,
    });
  }
}

export class LoginPage {
  readonly card: Locator;
  readonly email: Locator;
  readonly password: Locator;
  readonly submit: Locator;
  readonly error: Locator;

  constructor(readonly page: Page) {
    this.card = page.locator('.login-card');
    this.email = page.getByLabel('Email', { exact: true });
    this.password = page.getByLabel('Password', { exact: true });
    this.submit = page.locator('.login-btn');
    this.error = page.locator('.error-text');
  }

  async signIn(email: string, password: string): Promise<void> {
    await this.email.fill(email);
    await this.password.fill(password);
    await this.submit.click();
  }
}

export class Workspace {
  readonly frame: Locator;
  readonly title: Locator;
  readonly liveBadge: Locator;
  readonly offlineBadge: Locator;
  readonly sidebarStatus: Locator;
  readonly sidebarCount: Locator;
  readonly topbarCount: Locator;
  readonly refreshButton: Locator;
  readonly cards: Locator;
  readonly chartSymbol: Locator;
  readonly chartOverlay: Locator;
  readonly chartFailure: Locator;
  readonly chartRetry: Locator;

  constructor(readonly page: Page) {
    this.frame = page.locator('.app');
    this.title = page.locator('.topbar-title');
    this.liveBadge = page.locator('.topbar-live');
    this.offlineBadge = page.locator('.topbar-offline');
    this.sidebarStatus = page.locator('.sidebar-status');
    this.sidebarCount = page.locator('.sidebar-signals-count');
    this.topbarCount = page.locator('.topbar-count');
    this.refreshButton = page.locator('.main-body .refresh-btn');
    this.cards = page.locator('.signal-item');
    this.chartSymbol = page.locator('select.symbol-select');
    this.chartOverlay = page.getByText('Loading chart...');
    this.chartFailure = page.getByText('Chart unavailable — the chart script could not be loaded.');
    this.chartRetry = page.locator('.chart-container').getByRole('button', { name: 'Retry' });
  }

  /** The chart's sandboxed frame, where its script and widgets live. */
  async chartFrame(): Promise<Frame> {
    const frame = await (await this.page.locator('#tradingview_chart > iframe').elementHandle())?.contentFrame();
    if (!frame) throw new AssertionError({ message: 'the chart has no frame' });
    return frame;
  }

  navButton(label: string): Locator {
    return this.page.locator('.sidebar-nav .nav-item').filter({ hasText: label });
  }

  async open(label: string): Promise<void> {
    await this.navButton(label).click();
  }

  async signOut(): Promise<void> {
    await this.page.locator('.logout-btn').click();
  }

  async expectLive(timeout?: number): Promise<void> {
    await expectText(this.sidebarStatus, 'Live feed', timeout);
    await expectText(this.liveBadge, 'Live', timeout);
  }

  async expectOffline(timeout?: number): Promise<void> {
    await expectText(this.sidebarStatus, 'Reconnecting...', timeout);
    await expectText(this.offlineBadge, 'Offline', timeout);
  }

  /** Both counts: the sidebar's line and the top bar's always-plural badge. */
  async expectSignalCount(n: number): Promise<void> {
    await expectText(this.sidebarCount, `${n} signal${n === 1 ? '' : 's'} loaded`);
    await expectText(this.topbarCount, `${n} signals`);
  }

  async expectRefreshIdle(): Promise<void> {
    await expectText(this.refreshButton, '↺ Refresh');
  }

  card(index: number): SignalCard {
    return new SignalCard(this.cards.nth(index));
  }
}

export class SignalCard {
  readonly symbol: Locator;
  readonly entry: Locator;
  readonly executeButton: Locator;
  readonly executedBadge: Locator;

  constructor(readonly root: Locator) {
    this.symbol = root.locator('.signal-symbol');
    this.entry = root.locator('.signal-levels > span').first().locator('strong');
    this.executeButton = root.locator('.execute-btn');
    this.executedBadge = root.locator('.executed-badge');
  }
}
