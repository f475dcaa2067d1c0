import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, it } from 'vitest';

// Read from disk: the test runner hands CSS imports over empty.
const read = (path: string) => readFileSync(`${import.meta.dirname}/../${path}`, 'utf8');

// Every stylesheet that styles a heading, in the order the app happens to load them.
const STYLESHEETS = [
  'styles/shared.css',
  'components/SectionHeader.css',
  'features/signals/signals.css',
  'features/settings/settings.css',
  'features/settings/alerts.css',
  'features/markets/african.css',
].map(read);

// The headings where they stand in the app, inside the containers that once styled them by order.
const PAGE = `
  <div class="page-container">
    <div class="panel-header"><h2 id="signals-title" class="page-title">All Signals (3)</h2></div>
    <div class="section-header"><h3 id="panel-title" class="section-title">Multi-Timeframe Confluence</h3></div>
    <div class="panel"><h3 id="box-heading" class="box-title">My Performance (30 days)</h3></div>
    <div class="alerts-panel"><h3 id="alerts-heading" class="alerts-title">Price Alerts</h3></div>
    <div class="settings-page">
      <div class="settings-header"><h2 id="settings-title" class="settings-title">Settings</h2></div>
      <div class="settings-section"><h3 id="section-title" class="settings-section-title">Watchlist</h3></div>
    </div>
    <div class="detail-header"><h3 id="stock-title" class="african-detail-title">Naspers</h3></div>
  </div>
  <div class="dashboard-layout"><div class="panel-header"><h2 id="column-heading" class="column-title">Latest Signals</h2></div></div>`;

// No heading rule sets it: the reset's zero margin, the text as written.
const UNSET = '';
const muted = { color: 'var(--text-muted)', textTransform: 'uppercase', letterSpacing: '0.5px' };

const CASES = [
  [
    'a panel title inside a page',
    'panel-title',
    { fontSize: '17px', fontWeight: '700', color: 'var(--text)', textTransform: UNSET, marginBottom: UNSET },
  ],
  ['an analytics box heading', 'box-heading', { fontSize: '14px', fontWeight: '600', marginBottom: '14px', ...muted }],
  ['the signals page title', 'signals-title', { fontSize: '20px', fontWeight: '700', marginBottom: '20px' }],
  ['the price alerts heading', 'alerts-heading', { fontSize: '14px', marginBottom: '6px', ...muted }],
  ['a dashboard column heading', 'column-heading', { fontSize: '14px', fontWeight: '600', color: 'var(--text)' }],
  ['the settings title', 'settings-title', { fontSize: '22px', fontWeight: '700', marginBottom: '20px' }],
  [
    'a settings section heading',
    'section-title',
    { fontSize: '13.5px', color: 'var(--text)', textTransform: 'uppercase', letterSpacing: '0.5px' },
  ],
  ['a stock detail heading', 'stock-title', { fontSize: '15px', fontWeight: '700', ...muted }],
] as const;

function load(stylesheets: string[]): void {
  for (const text of stylesheets) document.head.appendChild(document.createElement('style')).textContent = text;
  document.body.innerHTML = PAGE;
}

afterEach(() => {
  document.head.innerHTML = '';
  document.body.innerHTML = '';
});

// Each heading carries one class that sets its whole look, so the stylesheets' order cannot change it.
describe.each([
  ['in load order', STYLESHEETS],
  ['in reverse order', [...STYLESHEETS].reverse()],
])('headings, stylesheets %s', (_order, stylesheets) => {
  it.each(CASES)('%s', (_case, id, expected) => {
    load(stylesheets);
    const style = getComputedStyle(document.getElementById(id)!);
    const actual = Object.fromEntries(Object.keys(expected).map((key) => [key, style[key as keyof typeof expected]]));
    expect(actual).toEqual(expected);
  });
});
