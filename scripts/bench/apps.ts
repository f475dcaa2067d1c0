// The programs under test, started the same way: a fresh profile (or a copy of a signed-in one),
// the same window size; each is seen only through its X11 window. Ours and Chromium show the
// same UI build; the floor, a bare window of our engine, shows one line of text.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import {
  cpSync,
  existsSync,
  lstatSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { processTree } from './procs.ts';

/** The programs that show the UI. */
export type UiKind = 'quantrel' | 'chromium';
export type AppKind = UiKind | 'floor';

export interface Launched {
  kind: AppKind;
  child: ChildProcess;
  pid: number;
  /** process.hrtime of the spawn, in ms. */
  startedMs: number;
  profile: string;
}

export const nowMs = (): number => Number(process.hrtime.bigint()) / 1e6;

export function freshProfile(): string {
  return mkdtempSync(join(tmpdir(), 'quantrel-bench-'));
}

export function copyProfile(from: string): string {
  const to = freshProfile();
  // Sockets (the accessibility bus) belong to the run that made them.
  cpSync(from, to, { recursive: true, filter: (path) => !lstatSync(path).isSocket() });
  return to;
}

/** Whether any file of the profile holds `text` (as UTF-8 or UTF-16): each engine stores a page's storage its own way. */
export function profileHolds(profile: string, text: string): boolean {
  const needles = [Buffer.from(text, 'utf8'), Buffer.from(text, 'utf16le')];
  const search = (dir: string): boolean =>
    readdirSync(dir, { withFileTypes: true }).some((entry) => {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) return search(path);
      if (!entry.isFile() || lstatSync(path).size > 64 * 2 ** 20) return false;
      const bytes = readFileSync(path);
      return needles.some((needle) => bytes.includes(needle));
    });
  return search(profile);
}

// As a user would start Debian's Chromium in app mode; only first-run prompts and
// background services that would skew a run are turned off.
function chromiumArgs(profile: string, url: string): string[] {
  return [
    `--app=${url}`,
    `--user-data-dir=${profile}`,
    '--no-first-run',
    '--no-default-browser-check',
    '--test-type', // no infobar over the page for --no-sandbox: the viewport stays 1400 × 900
    '--password-store=basic',
    '--disable-sync',
    '--disable-component-update',
    '--disable-background-networking',
    '--window-position=0,0',
    '--window-size=1400,900',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
  ];
}

// Both programs would ask whether the page may notify (and Chromium whether to save the
// password); a dialog over the page would spoil the pictures, so both are answered up front:
// notifications allowed, as a user would, so both raise one for every push.
function seedQuantrelProfile(profile: string): void {
  const dir = join(profile, 'data', 'com.lumisk.desktop');
  if (existsSync(join(dir, 'notification-permission'))) return;
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, 'notification-permission'), 'quantrel://localhost allow\n');
}

function seedChromiumProfile(dir: string): void {
  const preferences = join(dir, 'Default', 'Preferences');
  if (existsSync(preferences)) return;
  mkdirSync(join(dir, 'Default'), { recursive: true });
  writeFileSync(
    preferences,
    JSON.stringify({
      credentials_enable_service: false,
      profile: { password_manager_enabled: false, default_content_setting_values: { notifications: 1 } },
    }),
  );
}

export function launch(kind: AppKind, profile: string, options: { binary: string; url: string }): Launched {
  // Ours and the floor keep their profile where the XDG variables say, in the run's own folder.
  const env: NodeJS.ProcessEnv =
    kind !== 'chromium'
      ? {
          ...process.env,
          HOME: profile,
          XDG_DATA_HOME: join(profile, 'data'),
          XDG_CACHE_HOME: join(profile, 'cache'),
          XDG_CONFIG_HOME: join(profile, 'config'),
        }
      : { ...process.env, HOME: profile };
  if (kind === 'chromium') seedChromiumProfile(join(profile, 'chromium'));
  else if (kind === 'quantrel') seedQuantrelProfile(profile);
  const startedMs = nowMs();
  const child =
    kind === 'chromium'
      ? spawn('/usr/bin/chromium', chromiumArgs(join(profile, 'chromium'), options.url), { env, stdio: 'ignore' })
      : spawn(options.binary, [], { env, stdio: 'ignore' });
  return { kind, child, pid: child.pid!, startedMs, profile };
}

/** Ends the whole tree: a polite signal first, then whatever is left. */
export async function stop(app: Launched, keepProfile = false): Promise<void> {
  const pids = processTree(app.pid).map((s) => s.pid);
  const signal = (name: NodeJS.Signals) => {
    for (const pid of pids) {
      try {
        process.kill(pid, name);
      } catch {
        // already gone
      }
    }
  };
  signal('SIGTERM');
  const exited = new Promise((resolve) =>
    app.child.exitCode !== null ? resolve(null) : app.child.once('exit', resolve),
  );
  await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 3000))]);
  await new Promise((resolve) => setTimeout(resolve, 300)); // let Chromium write its profile out
  signal('SIGKILL');
  if (!keepProfile) rmSync(app.profile, { recursive: true, force: true });
}

export function xdotool(...args: string[]): string {
  return execFileSync('xdotool', args, { encoding: 'utf8' });
}
