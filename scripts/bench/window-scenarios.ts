// What the bench does with each window: start it, sign in, visit the pages and push signals,
// seeing it only through X11 (pixels, damage, real input) and /proc, so our window, the floor
// and Chromium's are measured the same way and the release build needs no test hooks.
import { execFileSync } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { join } from 'node:path';
import { closeWindow } from '../../e2e/support/x11.ts';
import {
  copyProfile,
  freshProfile,
  launch,
  nowMs,
  profileHolds,
  stop,
  xdotool,
  type AppKind,
  type Launched,
  type UiKind,
} from './apps.ts';
import { VIEWPORT, type Box, type Layout } from './layout.ts';
import { Probe } from './probe.ts';
import { cpuPercentOver, treeMemory, type Memory } from './procs.ts';
import { ACCOUNT, type BenchService } from './service.ts';

export interface Target {
  binary: string;
  url: string;
}

export interface StartRun {
  firstPaintMs: number;
  memory: Memory;
}

export interface DashboardRun extends StartRun {
  /**
   * With the service's answers held back: whether the cards were painted before the first
   * answer could have come, that is from the profile's last known data.
   */
  beforeAnswers?: boolean;
}

/** A page opened from the sidebar: click → the content's first change, and → the content holding still. */
export interface PageOpen {
  paintedMs: number;
  completeMs: number;
}

export const SETTLE_MS = 4000;
const FRAME_MS = 1000 / 60;
/** The middle of the window, where the sign-in card sits (and the floor's line and block). */
const CENTRE: Box = { x: VIEWPORT.width / 2 - 150, y: VIEWPORT.height / 2 - 100, width: 300, height: 200 };
const WHOLE: Box = { x: 0, y: 0, ...VIEWPORT };
/** The storage key under which the UI keeps the shared data of the last sign-in. */
const LAST_KNOWN_KEY = 'last_known.shared';
/** A page has settled when nothing in the window has changed for this long... */
const PAGE_QUIET_MS = 300;
/** ...or after this, whatever still moves. */
const PAGE_LIMIT_MS = 5000;
/** The list has taken a batch of pushes when it has not changed for this long. */
const BATCH_QUIET_MS = 50;

export class WindowBench {
  private readonly signedIn = new Map<UiKind, string>();

  constructor(
    private readonly probe: Probe,
    private readonly layout: Layout,
    private readonly service: BenchService,
    private readonly targets: Record<AppKind, Target>,
    private readonly workDir: string,
  ) {}

  private reference(kind: UiKind): string {
    return join(this.workDir, `${kind}-first-card.raw`);
  }

  private start(kind: AppKind, profile: string): Launched {
    return launch(kind, profile, this.targets[kind]);
  }

  /** Signs in once through the real form, keeping the profile and a picture of the top card. */
  async prepareSignedIn(kind: UiKind): Promise<void> {
    const app = this.start(kind, freshProfile());
    const win = await this.probe.window(app.pid);
    await this.probe.colours(win, CENTRE, 12);
    await sleep(1500);
    xdotool('windowfocus', '--sync', win);
    xdotool('mousemove', '--window', win, '10', '10', 'click', '1');
    xdotool('key', 'Tab');
    xdotool('type', '--delay', '20', ACCOUNT.email);
    xdotool('key', 'Tab');
    xdotool('type', '--delay', '20', ACCOUNT.password);
    xdotool('key', 'Return');
    await this.probe.colours(win, this.layout.firstCard, 12);
    await sleep(SETTLE_MS); // fonts, the chart stand-in and the stored identity all settle
    await this.probe.snap(win, this.layout.firstCard, this.reference(kind));
    execFileSync('import', ['-window', win, join(this.workDir, `${kind}-dashboard.png`)]);
    closeWindow(win); // politely, so the profile is written out
    await sleep(2000);
    await stop(app, true);
    this.signedIn.set(kind, app.profile);
  }

  /** Whether the signed-in profile holds the Dashboard's last known data, which signed-in starts paint first. */
  holdsLastKnown(kind: UiKind): boolean {
    const profile = this.signedIn.get(kind);
    return profile !== undefined && profileHolds(profile, LAST_KNOWN_KEY);
  }

  /** Saves what the window showed when a wait failed, then fails. */
  private keepPicture(win: string, name: string, error: unknown): never {
    const file = join(this.workDir, `${name}.png`);
    try {
      execFileSync('import', ['-window', win, file]);
    } catch {
      // the window may be gone
    }
    throw new Error(`${name}: ${String(error)} (picture: ${file})`);
  }

  /** Start → first screen painted (the sign-in card; the floor's line and block), then memory once it has settled. */
  async firstScreen(kind: AppKind): Promise<StartRun> {
    const app = this.start(kind, freshProfile());
    try {
      const win = await this.probe.window(app.pid);
      const painted = await this.probe.colours(win, CENTRE, 12);
      await sleep(SETTLE_MS);
      return { firstPaintMs: painted - app.startedMs, memory: treeMemory(app.pid) };
    } finally {
      await stop(app);
    }
  }

  /**
   * Start with a stored identity and the last known data → the dashboard's top card painted as
   * in the reference. With `answerDelayMs`, every answer of the service (and the channel's
   * opening) comes that much later until the window has settled; `then` runs without the delay.
   */
  async dashboard(
    kind: UiKind,
    then?: (app: Launched, win: string) => Promise<void>,
    answerDelayMs = 0,
  ): Promise<DashboardRun> {
    if (answerDelayMs > 0) {
      await this.service.forgetRequests();
      await this.service.delayAnswers(answerDelayMs);
    }
    const app = this.start(kind, copyProfile(this.signedIn.get(kind)!));
    try {
      const win = await this.probe.window(app.pid);
      const painted = await this.probe
        .same(win, this.layout.firstCard, this.reference(kind))
        .catch((error: unknown) => this.keepPicture(win, `${kind}-dashboard-failed`, error));
      const beforeAnswers = answerDelayMs > 0 ? await this.beforeAnswers(painted, answerDelayMs) : undefined;
      await sleep(SETTLE_MS);
      const run = { firstPaintMs: painted - app.startedMs, memory: treeMemory(app.pid), beforeAnswers };
      if (answerDelayMs > 0) await this.service.delayAnswers(0);
      await then?.(app, win);
      return run;
    } finally {
      await stop(app);
      if (answerDelayMs > 0) await this.service.delayAnswers(0);
    }
  }

  /** Whether `painted` (monotonic ms) came before any answer could: the first request's arrival plus the delay. */
  private async beforeAnswers(painted: number, answerDelayMs: number): Promise<boolean> {
    const arrivals = await this.service.requestTimes();
    if (arrivals.length === 0) return true;
    const wallToMonotonic = nowMs() - Date.now();
    return painted < Math.min(...arrivals) + wallToMonotonic + answerDelayMs;
  }

  /**
   * Every page of the sidebar opened for the first time since the start, the Dashboard last
   * (coming back to it), each once the one before has drawn in full.
   */
  async firstOpens(win: string): Promise<Record<string, PageOpen>> {
    const [dashboard, ...others] = this.pages();
    const opens: Record<string, PageOpen> = {};
    for (const page of [...others, dashboard!]) opens[page] = await this.openTimed(win, page);
    return opens;
  }

  /**
   * Click → painted is the first moment the content area differs from what it showed at the
   * click, the old page gone and the new one (or its loading state) drawn: the first frame
   * that answers the click. Complete is the last damage there before it held still.
   */
  private async openTimed(win: string, page: string): Promise<PageOpen> {
    const at = this.layout.nav[page]!;
    xdotool('mousemove', '--window', win, String(at.x), String(at.y));
    const damage = this.probe.damage(win, this.layout.content);
    await damage.ready;
    try {
      await damage.quiet(PAGE_QUIET_MS, nowMs, PAGE_LIMIT_MS); // nothing moving there, so only the click changes it
      const { clickedAt, changedAt } = await this.probe.click(win, this.layout.content, PAGE_LIMIT_MS);
      this.restPointer(win);
      await damage.quiet(PAGE_QUIET_MS, nowMs, PAGE_LIMIT_MS);
      const seen = [damage.last(), changedAt].filter((t): t is number => t !== undefined && t >= clickedAt);
      return {
        paintedMs: changedAt === undefined ? NaN : changedAt - clickedAt,
        completeMs: seen.length > 0 ? Math.max(...seen) - clickedAt : NaN,
      };
    } finally {
      damage.close();
    }
  }

  /**
   * The pointer waits on the sidebar's empty part, below the pages. Over a list it would hold
   * new cards out of it, and pushes would only change the counts.
   */
  restPointer(win: string): void {
    const pages = Object.values(this.layout.nav);
    const x = pages[0]!.x;
    const y = Math.max(...pages.map((at) => at.y)) + 150;
    xdotool('mousemove', '--window', win, String(x), String(y));
  }

  /** CPU of the whole tree on each page: idle, then with one push in the window. */
  async cpuPerPage(app: Launched, win: string, idleMs: number, pushEveryMs: number) {
    const pages: Record<string, { idle: number; push: number }> = {};
    for (const [label, at] of Object.entries(this.layout.nav)) {
      xdotool('mousemove', '--window', win, String(at.x), String(at.y), 'click', '1');
      this.restPointer(win);
      await sleep(1500); // the page's own requests and first paints
      const idle = await cpuPercentOver(app.pid, idleMs);
      const push = await cpuPercentOver(app.pid, pushEveryMs, () => this.service.push());
      pages[label] = { idle, push };
    }
    const home = this.layout.nav.Dashboard!;
    xdotool('mousemove', '--window', win, String(home.x), String(home.y), 'click', '1');
    this.restPointer(win);
    await sleep(2000);
    return pages;
  }

  /** The sidebar's pages, in its order: the Dashboard first. */
  pages(): string[] {
    return Object.keys(this.layout.nav);
  }

  /** Opens a page from the sidebar, then waits until the window holds still: its requests answered and drawn. */
  async visit(win: string, page: string): Promise<void> {
    const at = this.layout.nav[page]!;
    const damage = this.probe.damage(win, WHOLE);
    await damage.ready;
    try {
      const clickedAt = nowMs();
      xdotool('mousemove', '--window', win, String(at.x), String(at.y), 'click', '1');
      this.restPointer(win);
      await damage.after(clickedAt, PAGE_LIMIT_MS);
      await damage.quiet(PAGE_QUIET_MS, nowMs, PAGE_LIMIT_MS);
    } finally {
      damage.close();
    }
  }

  /**
   * Pushes `count` signals to the Dashboard, `batch` to a request, each request once the list
   * has drawn the one before and holds still: as fast as the window takes them. Returns how
   * many requests were not seen drawn (the wait for each is bounded).
   */
  async pushPaced(win: string, count: number, batch: number): Promise<number> {
    const damage = this.probe.damage(win, this.layout.list);
    await damage.ready;
    let unseen = 0;
    try {
      for (let sent = 0; sent < count; sent += batch) {
        const sentAt = nowMs();
        await this.service.push(Math.min(batch, count - sent));
        if ((await damage.after(sentAt)) === undefined) unseen++;
        await damage.quiet(BATCH_QUIET_MS, nowMs);
      }
    } finally {
      damage.close();
    }
    return unseen;
  }

  /** Push → first damage in the dashboard's list, with `held` signals already in the app. */
  async pushLatency(win: string, held: number, samples: number, gapMs: number): Promise<number[]> {
    this.restPointer(win);
    for (let sent = 50; sent < held; sent += 50) {
      await this.service.push(Math.min(50, held - sent));
      await sleep(100);
    }
    await sleep(3000);
    return this.latencySamples(win, samples, gapMs);
  }

  /**
   * Push → first damage in the dashboard's list, one push at a time from a quiet list. Each
   * push waits a random part of a frame more, so pushes land at every point of the display's
   * tick as real ones do, rather than all just after a paint.
   */
  async latencySamples(win: string, samples: number, gapMs: number): Promise<number[]> {
    this.restPointer(win);
    const damage = this.probe.damage(win, this.layout.list);
    await damage.ready;
    const latencies: number[] = [];
    try {
      for (let i = 0; i < samples; i++) {
        await sleep(gapMs);
        await damage.quiet(150, nowMs); // an earlier paint must not count for this push
        await sleep(Math.random() * FRAME_MS);
        const sentAt = nowMs();
        await this.service.push();
        const painted = await damage.after(sentAt);
        if (painted !== undefined) latencies.push(painted - sentAt);
      }
    } finally {
      damage.close();
    }
    return latencies;
  }
}
