// Every page at the window's smallest size, the usual ones and a high-density screen: nothing runs
// off the window, one area scrolls per page, and wide tables scroll inside their own frame.
// A screenshot of each is kept in artifacts/screens/ for a look by eye.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import type { Page } from 'playwright-core';
import { itKeepsSecretsOffTheConsole, useBrowserSuite, type Display } from '../support/browser-suite.ts';
import { PAGES, STILL_LOADING } from '../support/pages.ts';
import { artifactsDir } from '../support/paths.ts';

const DISPLAYS: (Display & { name: string })[] = [
  { name: '1100x700', width: 1100, height: 700 },
  { name: '1400x900', width: 1400, height: 900 },
  { name: '1920x1080', width: 1920, height: 1080 },
  { name: '2560x1440', width: 2560, height: 1440 },
  { name: '1400x900@2x', width: 1400, height: 900, deviceScaleFactor: 2 },
];

/** A busy machine can take a while to settle a page of six panels, or to draw one twice as dense. */
const SLOW_WAIT_MS = 30_000;

interface Layout {
  /** How far the document reaches past the window's right and bottom edges. */
  documentOverflow: { x: number; y: number };
  /** Elements that scroll vertically now. */
  verticalScrollers: string[];
  /** Elements other than a table's frame that scroll sideways now. */
  sidewaysScrollers: string[];
  /** Visible elements cut at the window's right edge, outside any scrolling frame or clipped box. */
  pastTheEdge: string[];
  /** Tables in a sideways-scrolling frame whose first column would scroll away with the rest. */
  unpinnedFirstColumns: number;
}

// Plain script text: the test runner's compiler would wrap named functions in helpers the page lacks.
const READ_LAYOUT = `(() => {
  const name = (e) => e.tagName.toLowerCase() + [...e.classList].map((c) => '.' + c).join('');
  const scrolls = (overflow) => overflow === 'auto' || overflow === 'scroll';
  const all = [...document.body.querySelectorAll('*')];
  const vertical = [];
  const sideways = [];
  for (const e of all) {
    const style = getComputedStyle(e);
    if (scrolls(style.overflowY) && e.scrollHeight > e.clientHeight + 1) vertical.push(e);
    if (scrolls(style.overflowX) && e.scrollWidth > e.clientWidth + 1) sideways.push(e);
  }
  const isTableFrame = (e) =>
    e.childElementCount === 1 && e.firstElementChild.tagName === 'TABLE' && scrolls(getComputedStyle(e).overflowX);
  const frames = sideways.filter(isTableFrame);
  const firstCells = all.filter(isTableFrame).flatMap((frame) => [...frame.querySelectorAll('tr > :first-child')]);
  const insideFrame = (e) => frames.some((frame) => frame.contains(e));
  // A box cut to its own bounds inside the window (overflow: clip), such as a bar in its track.
  const cutInside = (e) => {
    for (let box = e.parentElement; box; box = box.parentElement) {
      if (getComputedStyle(box).overflowX === 'clip' && box.getBoundingClientRect().right <= innerWidth) return true;
    }
    return false;
  };
  const pastTheEdge = all.filter((e) => {
    const box = e.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && box.right > innerWidth + 0.5 && !insideFrame(e) && !cutInside(e);
  });
  const root = document.documentElement;
  return {
    documentOverflow: { x: root.scrollWidth - root.clientWidth, y: root.scrollHeight - root.clientHeight },
    verticalScrollers: vertical.map(name),
    sidewaysScrollers: sideways.filter((e) => !frames.includes(e)).map(name),
    pastTheEdge: pastTheEdge.map(name),
    unpinnedFirstColumns: firstCells.filter((cell) => getComputedStyle(cell).position !== 'sticky').length,
  };
})()`;

/** What the page's layout looks like at this moment. */
function readLayout(page: Page): Promise<Layout> {
  return page.evaluate<Layout>(READ_LAYOUT);
}

function assertClean(layout: Layout, where: string): void {
  assert.deepEqual(layout.documentOverflow, { x: 0, y: 0 }, `the document scrolls on ${where}`);
  assert.ok(
    layout.verticalScrollers.length <= 1,
    `more than one scrolling area on ${where}: ${layout.verticalScrollers}`,
  );
  assert.deepEqual(layout.sidewaysScrollers, [], `sideways scrolling on ${where}`);
  assert.deepEqual(layout.pastTheEdge, [], `cut at the right edge on ${where}`);
  assert.equal(layout.unpinnedFirstColumns, 0, `first table cells that would scroll away on ${where}`);
}

function screenFile(name: string): string {
  const dir = join(artifactsDir, 'screens');
  mkdirSync(dir, { recursive: true });
  return join(dir, `${name}.png`);
}

describe('every page at every size', () => {
  const suite = useBrowserSuite();

  for (const display of DISPLAYS) {
    it(`at ${display.name}`, async () => {
      const { page, workspace } = await suite.signIn(display);
      for (const [label, loaded] of PAGES) {
        await workspace.open(label);
        await page.getByText(loaded, { exact: true }).first().waitFor();
        await page.locator(STILL_LOADING).first().waitFor({ state: 'detached', timeout: SLOW_WAIT_MS });
        const where = `${label} at ${display.name}`;
        await page.screenshot({ path: screenFile(`${label.toLowerCase()}-${display.name}`), timeout: SLOW_WAIT_MS });
        assertClean(await readLayout(page), where);
      }
      await workspace.signOut();
      await page.locator('.login-card').waitFor();
      await page.screenshot({ path: screenFile(`sign-in-${display.name}`), timeout: SLOW_WAIT_MS });
      assertClean(await readLayout(page), `the sign-in screen at ${display.name}`);
    });
  }

  itKeepsSecretsOffTheConsole(suite);
});
