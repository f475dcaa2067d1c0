// The real window as the X server sees it, for tests running under Xvfb.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { waitFor } from './webdriver.ts';

export interface Geometry {
  width: number;
  height: number;
}

function run(command: string, args: string[]): string {
  return execFileSync(command, args, { encoding: 'utf8' });
}

/** The visible toplevel titled exactly "Quantrel" (GTK also maps no helper window by that name). */
export function findAppWindow(timeoutMs = 20000): Promise<string> {
  return waitFor(
    () => {
      try {
        return run('xdotool', ['search', '--onlyvisible', '--name', '^Quantrel$']).trim().split('\n')[0] || undefined;
      } catch {
        return undefined; // xdotool exits 1 while nothing matches
      }
    },
    'the Quantrel window',
    timeoutMs,
  );
}

/** The app's own dialog: a visible toplevel titled "Quantrel" that stands over another window. */
export function findAppDialog(timeoutMs = 20000): Promise<string> {
  return waitFor(
    () => {
      let titled: string[];
      try {
        titled = run('xdotool', ['search', '--onlyvisible', '--name', '^Quantrel$']).trim().split('\n');
      } catch {
        return undefined; // xdotool exits 1 while nothing matches
      }
      return titled.find((id) => transientFor(id) !== undefined);
    },
    'a dialog of the app',
    timeoutMs,
  );
}

/** The window a dialog stands over (WM_TRANSIENT_FOR), as a decimal id. */
export function transientFor(id: string): string | undefined {
  const match = /window id # (0x[0-9a-f]+)/.exec(run('xprop', ['-id', id, 'WM_TRANSIENT_FOR']));
  return match ? String(Number(match[1])) : undefined;
}

export function windowTitle(id: string): string {
  return run('xdotool', ['getwindowname', id]).trim();
}

/** Client-area size: with no window manager under Xvfb the toplevel has no frame. */
export function windowGeometry(id: string): Geometry {
  const out = run('xwininfo', ['-id', id]);
  const read = (label: string) => Number(new RegExp(`${label}:\\s+(\\d+)`).exec(out)?.[1]);
  return { width: read('Width'), height: read('Height') };
}

export function minimumSizeHint(id: string): Geometry | undefined {
  const match = /minimum size: (\d+) by (\d+)/.exec(run('xprop', ['-id', id, 'WM_NORMAL_HINTS']));
  return match ? { width: Number(match[1]), height: Number(match[2]) } : undefined;
}

let closeTool: string | undefined;
export function closeWindow(id: string): void {
  if (!closeTool) {
    const dir = join(tmpdir(), 'quantrel-e2e');
    mkdirSync(dir, { recursive: true });
    closeTool = join(dir, 'close-window');
    const source = fileURLToPath(new URL('./close-window.c', import.meta.url));
    run('cc', ['-O1', '-o', closeTool, source, '-lX11']);
  }
  run(closeTool, [id]);
}

function screenshotWindow(id: string, file: string): void {
  run('import', ['-window', id, file]);
}

/**
 * A picture of the window once the page has painted and stayed unchanged for a
 * while: before its first paint the window is one flat colour, and on a loaded
 * machine that and the later paints (fonts, images) can take seconds.
 */
export function steadyPicture(id: string, file: string, timeoutMs = 20000, quietMs = 800): Promise<string> {
  const previous = join(tmpdir(), `quantrel-e2e-previous-${basename(file)}`);
  let unchangedSince: number | undefined;
  return waitFor(
    () => {
      screenshotWindow(id, file);
      const painted = Number(run('identify', ['-format', '%k', file])) > 1;
      if (!painted || unchangedSince === undefined || differingPixels(previous, file) !== 0) {
        unchangedSince = painted ? Date.now() : undefined;
      }
      copyFileSync(file, previous);
      return unchangedSince !== undefined && Date.now() - unchangedSince >= quietMs ? file : undefined;
    },
    'a steady picture of the window',
    timeoutMs,
  );
}

/** Real key presses (XTEST) into the focused window, as a keyboard would send them. */
export function pressKeys(id: string, ...keys: string[]): void {
  run('xdotool', ['windowfocus', '--sync', id]);
  run('xdotool', ['key', ...keys]);
}

/** How many pixels differ between two pictures of the same size. */
export function differingPixels(a: string, b: string): number {
  try {
    execFileSync('compare', ['-metric', 'AE', a, b, 'null:'], {
      encoding: 'utf8',
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    return 0;
  } catch (error) {
    // compare exits 1 when the pictures differ and prints the count on stderr
    return Number(
      String((error as { stderr?: string }).stderr)
        .trim()
        .split(/\s/)[0],
    );
  }
}

/** "IsViewable", "IsUnMapped" (minimised, or never shown) or "IsUnviewable". */
export function mapState(id: string): string {
  return /Map State: (\w+)/.exec(run('xwininfo', ['-id', id]))?.[1] ?? '';
}

/** What a window manager does to minimise a window: without one under Xvfb, the test does it. */
export function unmapWindow(id: string): void {
  run('xdotool', ['windowunmap', '--sync', id]);
}

/** The window holding the keyboard. */
export function focusedWindow(): string {
  return run('xdotool', ['getwindowfocus']).trim();
}
