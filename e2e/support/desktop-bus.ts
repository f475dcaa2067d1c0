// A session bus of the test's own with a desktop notification server on it: the app's
// notifications land there, and the test clicks them as a user would.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface, type Interface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { waitFor } from './webdriver.ts';

export interface DesktopNotification {
  id: number;
  summary: string;
  body: string;
}

let serverTool: string | undefined;
function notificationServer(): string {
  if (!serverTool) {
    const dir = join(tmpdir(), 'quantrel-e2e');
    mkdirSync(dir, { recursive: true });
    serverTool = join(dir, 'notification-server');
    const source = fileURLToPath(new URL('./notification-server.c', import.meta.url));
    const gio = execFileSync('pkg-config', ['--cflags', '--libs', 'gio-2.0'], { encoding: 'utf8' }).trim().split(/\s+/);
    execFileSync('cc', ['-O1', '-o', serverTool, source, ...gio]);
  }
  return serverTool;
}

/** The lines a process writes to stdout, and the first of them. */
function readLines(child: ChildProcess, what: string): { lines: Interface; first: Promise<string> } {
  const lines = createInterface({ input: child.stdout! });
  const first = new Promise<string>((resolve, reject) => {
    lines.once('line', resolve);
    child.once('exit', (code) => reject(new Error(`${what} ended (${code}) before it was ready`)));
  });
  return { lines, first };
}

export class DesktopBus {
  readonly shown: DesktopNotification[] = [];

  private constructor(
    readonly address: string,
    private readonly daemon: ChildProcess,
    private readonly server: ChildProcess,
    lines: Interface,
  ) {
    lines.on('line', (line) => {
      const [kind, id, summary, body] = line.split('\t');
      if (kind === 'notify') this.shown.push({ id: Number(id), summary: summary ?? '', body: body ?? '' });
    });
  }

  static async start(): Promise<DesktopBus> {
    const tool = notificationServer();
    const daemon = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    const address = (await readLines(daemon, 'dbus-daemon').first).trim();
    const server = spawn(tool, [], {
      env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: address },
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    const { lines, first } = readLines(server, 'the notification server');
    const ready = await first;
    if (ready !== 'ready') throw new Error(`the notification server said "${ready}"`);
    return new DesktopBus(address, daemon, server, lines);
  }

  waitForNotification(summary: string, timeoutMs = 15000): Promise<DesktopNotification> {
    return waitFor(() => this.shown.find((n) => n.summary === summary), `a notification "${summary}"`, timeoutMs);
  }

  /** The desktop's own "default" action: what clicking the notification's body does. */
  click(notification: DesktopNotification): void {
    this.server.stdin!.write(`click ${notification.id}\n`);
  }

  stop(): void {
    this.server.stdin!.end();
    this.server.kill();
    this.daemon.kill();
  }
}
