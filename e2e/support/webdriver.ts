// A small W3C WebDriver client: just the commands our end-to-end tests use.
import { spawn, type ChildProcess } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:net';

export async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

export async function waitFor<T>(
  probe: () => Promise<T | undefined> | T | undefined,
  what: string,
  timeoutMs = 15000,
): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  let lastError: unknown;
  while (Date.now() < deadline) {
    try {
      const value = await probe();
      if (value !== undefined && value !== false) return value;
    } catch (error) {
      lastError = error;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}${lastError ? `: ${String(lastError)}` : ''}`);
}

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

export class WebDriverServer {
  private constructor(
    private readonly process: ChildProcess,
    readonly url: string,
  ) {}

  static async start(env: NodeJS.ProcessEnv): Promise<WebDriverServer> {
    const port = await freePort();
    const child = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'inherit'] });
    const server = new WebDriverServer(child, `http://127.0.0.1:${port}`);
    await waitFor(async () => {
      const answer = await fetch(`${server.url}/status`);
      return answer.ok ? true : undefined;
    }, 'WebKitWebDriver to listen');
    return server;
  }

  async newSession(binary: string, args: string[] = ['--automation']): Promise<Session> {
    const value = await request(this.url, 'POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args } } },
    });
    return new Session(this.url, value.sessionId);
  }

  /** Process ids of the apps the driver has started and that still run. */
  appPids(): number[] {
    const driver = this.process.pid;
    if (driver === undefined) return [];
    return readdirSync('/proc')
      .filter((name) => /^\d+$/.test(name))
      .filter((pid) => {
        try {
          // Fields after the parenthesised command name: state, then the parent's id.
          const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
          return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === driver;
        } catch {
          return false; // gone meanwhile
        }
      })
      .map(Number);
  }

  stop(): void {
    this.process.kill();
  }
}

export class Session {
  constructor(
    private readonly server: string,
    readonly id: string,
  ) {}

  private call(method: string, path: string, body?: unknown) {
    return request(this.server, method, `/session/${this.id}${path}`, body);
  }

  title(): Promise<string> {
    return this.call('GET', '/title');
  }

  execute<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call('POST', '/execute/sync', { script, args });
  }

  executeAsync<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call('POST', '/execute/async', { script, args });
  }

  windowRect(): Promise<Rect> {
    return this.call('GET', '/window/rect');
  }

  setWindowRect(rect: Partial<Rect>): Promise<Rect> {
    return this.call('POST', '/window/rect', rect);
  }

  async find(css: string): Promise<string> {
    const value = await this.call('POST', '/element', { using: 'css selector', value: css });
    return value[ELEMENT_KEY];
  }

  async findAll(css: string): Promise<string[]> {
    const value: Record<string, string>[] = await this.call('POST', '/elements', { using: 'css selector', value: css });
    return value.map((element) => element[ELEMENT_KEY]);
  }

  click(element: string): Promise<void> {
    return this.call('POST', `/element/${element}/click`, {});
  }

  type(element: string, text: string): Promise<void> {
    return this.call('POST', `/element/${element}/value`, { text });
  }

  text(element: string): Promise<string> {
    return this.call('GET', `/element/${element}/text`);
  }

  async screenshot(): Promise<Buffer> {
    return Buffer.from(await this.call('GET', '/screenshot'), 'base64');
  }

  close(): Promise<void> {
    return request(this.server, 'DELETE', `/session/${this.id}`);
  }
}

async function request(server: string, method: string, path: string, body?: unknown) {
  const answer = await fetch(`${server}${path}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  // Each command answers its own shape; callers read what they asked for.
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  const payload = (await answer.json()) as { value: any };
  if (!answer.ok) {
    const { error, message } = payload.value ?? {};
    throw new Error(`WebDriver ${method} ${path}: ${error}: ${message}`);
  }
  return payload.value;
}
