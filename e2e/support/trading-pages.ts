// Page objects for the paper trading page and the settings page with its price alerts, and a reader
// for what those pages sent to the service.
import type { Locator, Page } from 'playwright-core';
import type { BrowserSuite } from './browser-suite.ts';
import type { LoggedRequest } from './test-service.ts';

/**
 * What the page sent under `prefix`, in arrival order: preflights and the tests' own look-ups at the
 * service are left out. The requests carry the token, so never print them.
 */
export async function pageRequests(suite: BrowserSuite, prefix: string): Promise<LoggedRequest[]> {
  return (await suite.service.log()).requests.filter(
    (r) => r.headers.origin === suite.origin && r.method !== 'OPTIONS' && r.path.startsWith(prefix),
  );
}

/** "METHOD path" of each request: a sequence that reads well in a failed assertion. */
export const routes = (requests: LoggedRequest[]) => requests.map((r) => `${r.method} ${r.path}`);

/** Each body row of the table as heading → cell text. */
function tableRows(table: Locator): Promise<Record<string, string>[]> {
  return table.evaluate((element) => {
    const headings = Array.from(element.querySelectorAll('thead th'), (th) => th.textContent ?? '');
    return Array.from(element.querySelectorAll('tbody tr'), (tr) =>
      Object.fromEntries(
        Array.from(tr.querySelectorAll('td'), (td, i) => [headings[i] ?? String(i), td.textContent ?? '']),
      ),
    );
  });
}

export class PaperPage {
  readonly panel: Locator;
  readonly offers: Locator;
  readonly table: Locator;
  readonly tradeRows: Locator;
  readonly emptyHint: Locator;

  constructor(readonly page: Page) {
    this.panel = page.locator('.paper-panel');
    this.offers = this.panel.locator('.paper-sig-row');
    this.table = this.panel.locator('.sm-table');
    this.tradeRows = this.table.locator('tbody tr');
    this.emptyHint = this.panel.locator('.empty-hint');
  }

  /** The value line of the balance tile with this label. */
  metric(label: string): Locator {
    return this.panel
      .locator('.paper-metric')
      .filter({ has: this.page.locator('.paper-metric-label', { hasText: label }) })
      .locator('.paper-metric-val');
  }

  tab(name: 'Open' | 'Closed'): Locator {
    return this.panel.getByRole('tab', { name: new RegExp(`^${name} \\(`) });
  }

  offerButton(index: number): Locator {
    return this.offers.nth(index).locator('.quick-chip');
  }

  closeButton(index: number): Locator {
    return this.tradeRows.nth(index).getByRole('button', { name: 'Close' });
  }

  /** What each offered signal row reads: badge, symbol, timeframe and confidence, button (not its failure line). */
  offerTexts(): Promise<string[][]> {
    return this.offers.evaluateAll((rows) =>
      rows.map((row) =>
        Array.from(row.children)
          .filter((child) => !child.matches('.action-failure'))
          .map((child) => child.textContent ?? ''),
      ),
    );
  }

  trades(): Promise<Record<string, string>[]> {
    return tableRows(this.table);
  }
}

export class SettingsPage {
  readonly root: Locator;
  readonly user: Locator;
  readonly saveButton: Locator;
  readonly autoTradeSwitch: Locator;
  readonly triggerButton: Locator;
  readonly triggerMessage: Locator;
  readonly symbolTags: Locator;
  readonly newSymbol: Locator;
  readonly addSymbolButton: Locator;
  readonly quickChips: Locator;

  constructor(readonly page: Page) {
    this.root = page.locator('.settings-page');
    this.user = this.root.locator('.settings-user');
    this.saveButton = this.root.locator('.save-btn');
    // The checkbox itself is hidden; a user presses the drawn switch.
    this.autoTradeSwitch = this.root.locator('.toggle-slider');
    this.triggerButton = this.root.locator('.trigger-btn');
    this.triggerMessage = this.root.locator('.trigger-msg');
    this.symbolTags = this.root.locator('.symbol-tag');
    this.newSymbol = this.root.getByPlaceholder('e.g. SOL/USDT or XAU/USD');
    this.addSymbolButton = this.root.locator('.add-symbol-row .add-btn');
    this.quickChips = this.root.locator('.quick-symbols .quick-chip');
  }

  /** A text field by its visible label. */
  field(label: string): Locator {
    return this.root.getByLabel(label, { exact: true });
  }

  channel(name: 'Telegram' | 'Discord' | 'Email'): Locator {
    return this.root.locator('.notif-chip', { hasText: name });
  }

  removeSymbol(symbol: string): Locator {
    return this.root.getByRole('button', { name: `Remove ${symbol}`, exact: true });
  }

  quickAdd(symbol: string): Locator {
    return this.quickChips.filter({ hasText: new RegExp(`^\\+ ${symbol}$`) });
  }

  /** The first watchlist's symbols as its tags show them, without the remove marks. */
  async watchlist(): Promise<string[]> {
    return (await this.symbolTags.allTextContents()).map((text) => text.replace(/✕$/, ''));
  }
}

export class AlertsPanel {
  readonly root: Locator;
  readonly symbol: Locator;
  readonly condition: Locator;
  readonly target: Locator;
  readonly note: Locator;
  readonly addButton: Locator;
  readonly rows: Locator;
  readonly emptyHint: Locator;

  constructor(readonly page: Page) {
    this.root = page.locator('.alerts-panel');
    const create = this.root.locator('.alert-create');
    this.symbol = create.locator('select').nth(0);
    this.condition = create.locator('select').nth(1);
    this.target = create.getByPlaceholder('Target price');
    this.note = create.getByPlaceholder('Note (optional)');
    this.addButton = create.locator('.add-btn');
    this.rows = this.root.locator('.alert-row');
    this.emptyHint = this.root.locator('.empty-hint');
  }

  /** The row whose symbol and price read as given. */
  row(symbol: string, price: string): AlertRow {
    return new AlertRow(
      this.rows.filter({ has: this.page.locator('.sm-symbol', { hasText: symbol }) }).filter({ hasText: price }),
    );
  }

  async create(alert: { symbol: string; condition: 'Above' | 'Below'; target: string; note?: string }): Promise<void> {
    await this.symbol.selectOption(alert.symbol);
    await this.condition.selectOption({ label: alert.condition });
    await this.target.fill(alert.target);
    await this.note.fill(alert.note ?? '');
    await this.addButton.click();
  }
}

export class AlertRow {
  readonly status: Locator;
  readonly toggleButton: Locator;
  readonly deleteButton: Locator;

  constructor(readonly root: Locator) {
    this.status = root.locator('.alert-status');
    this.toggleButton = root.locator('.alert-actions .quick-chip');
    this.deleteButton = root.locator('.alert-actions .symbol-remove');
  }

  /** The row's own classes besides `alert-row`: "triggered", "inactive" or none. */
  async state(): Promise<string[]> {
    const classes = (await this.root.getAttribute('class')) ?? '';
    return classes.split(/\s+/).filter((c) => c && c !== 'alert-row');
  }
}
