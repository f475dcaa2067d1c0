// Where things are on screen at the window's size, read once from headless Chromium: the bench
// drives both windows with real clicks and key presses, which need coordinates and no script.
import { chromium } from 'playwright-core';
import { ACCOUNT } from './service.ts';

export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface Layout {
  /** Centre of each sidebar entry, by label. */
  nav: Record<string, { x: number; y: number }>;
  /** Where the pages show, below the top bar: a page opened is timed by its change. */
  content: Box;
  /** The dashboard's signal list: pushes repaint here. */
  list: Box;
  /** The top card of the dashboard's list, compared to tell that the signed-in dashboard is painted. */
  firstCard: Box;
}

export const VIEWPORT = { width: 1400, height: 900 };

const whole = (b: Box): Box => ({
  x: Math.round(b.x),
  y: Math.round(b.y),
  width: Math.floor(b.width),
  height: Math.floor(b.height),
});

export async function readLayout(origin: string): Promise<Layout> {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
  try {
    const page = await browser.newPage({ viewport: VIEWPORT });
    await page.goto(`${origin}/`);
    await page.getByLabel('Email', { exact: true }).fill(ACCOUNT.email);
    await page.getByLabel('Password', { exact: true }).fill(ACCOUNT.password);
    await page.getByRole('button', { name: 'Sign In' }).click();
    await page.locator('.signals-panel .signal-item').first().waitFor();
    const nav: Layout['nav'] = {};
    for (const item of await page.locator('.nav-item').all()) {
      const box = (await item.boundingBox())!;
      const label = (await item.innerText()).replace(/^\S+\s*/, '').trim();
      nav[label] = { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
    }
    const content = whole((await page.locator('.main-body').boundingBox())!);
    const list = whole((await page.locator('.signals-panel').boundingBox())!);
    const card = whole((await page.locator('.signals-panel .signal-item').first().boundingBox())!);
    // The upper part of the card only: its header row reads the same in both engines' layouts.
    return { nav, content, list, firstCard: { ...card, height: Math.min(card.height, 40) } };
  } finally {
    await browser.close();
  }
}
