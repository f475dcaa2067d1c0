import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

// Read from disk: the test runner hands CSS imports over empty.
const stylesheet = readFileSync(`${import.meta.dirname}/app.css`, 'utf8');

// Equal-weight heading rules: the one later in the stylesheet wins for what it sets.
const PAGE = `
  <div class="page-container">
    <div class="panel-header"><h2 id="signals-title">All Signals (3)</h2></div>
    <div class="section-header"><h3 id="panel-title">Multi-Timeframe Confluence</h3></div>
    <div class="panel"><h3 id="box-heading">My Performance (30 days)</h3></div>
    <div class="alerts-panel"><h3 id="alerts-heading">Price Alerts</h3></div>
  </div>
  <div class="dashboard-layout"><div class="panel-header"><h2 id="column-heading">Latest Signals</h2></div></div>`;

beforeAll(() => {
  const style = document.createElement('style');
  style.textContent = stylesheet;
  document.head.append(style);
  document.body.innerHTML = PAGE;
});

afterAll(() => {
  document.head.innerHTML = '';
  document.body.innerHTML = '';
});

describe('heading cascade', () => {
  it.each([
    [
      'a panel title inside a page',
      'panel-title',
      { fontSize: '17px', fontWeight: '700', color: 'var(--text)', textTransform: 'none', marginBottom: '0px' },
    ],
    [
      'an analytics box heading',
      'box-heading',
      { fontSize: '14px', fontWeight: '600', color: 'var(--text-muted)', textTransform: 'uppercase' },
    ],
    ['the signals page title', 'signals-title', { fontSize: '20px', fontWeight: '700', marginBottom: '20px' }],
    [
      'the price alerts heading',
      'alerts-heading',
      { fontSize: '14px', color: 'var(--text-muted)', textTransform: 'uppercase', marginBottom: '6px' },
    ],
    ['a dashboard column heading', 'column-heading', { fontSize: '14px', fontWeight: '600', color: 'var(--text)' }],
  ])('%s', (_case, id, expected) => {
    const style = getComputedStyle(document.getElementById(id)!);
    const actual = Object.fromEntries(Object.keys(expected).map((key) => [key, style[key as keyof typeof expected]]));
    expect(actual).toEqual(expected);
  });
});
