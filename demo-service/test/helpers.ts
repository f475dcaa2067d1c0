// Starts a real service on an ephemeral loopback port and talks to it the way the app does.
import { once } from 'node:events';
import { WebSocket } from 'ws';
import { startDemoService, type DemoService, type DemoServiceOptions } from '../src/service.ts';

export const DEMO_EMAIL = 'trader@example.test';
export const DEMO_PASSWORD = 'test-only-password';

export interface TestService extends DemoService {
  /** Signs in with the test account and returns the bearer token. */
  signIn(): Promise<string>;
  /** A request under /api, with the token when given. */
  api(
    path: string,
    init?: { method?: string; token?: string; body?: unknown; headers?: Record<string, string> },
  ): Promise<Response>;
  control(path: string, method?: string, body?: unknown): Promise<Response>;
  wsUrl(path: string): string;
}

export async function startTestService(options: DemoServiceOptions = {}): Promise<TestService> {
  const service = await startDemoService({
    port: 0,
    pushIntervalMs: 0,
    demoEmail: DEMO_EMAIL,
    demoPassword: DEMO_PASSWORD,
    ...options,
  });

  const api: TestService['api'] = (path, init = {}) =>
    fetch(`${service.url}/api${path}`, {
      method: init.method ?? 'GET',
      headers: {
        ...(init.token ? { Authorization: `Bearer ${init.token}` } : {}),
        ...(init.body !== undefined ? { 'Content-Type': 'application/json' } : {}),
        ...init.headers,
      },
      ...(init.body !== undefined ? { body: JSON.stringify(init.body) } : {}),
    });

  return {
    ...service,
    api,
    async signIn() {
      const res = await api('/auth/login', { method: 'POST', body: { email: DEMO_EMAIL, password: DEMO_PASSWORD } });
      if (res.status !== 200) throw new Error(`sign-in failed with ${res.status}`);
      return ((await res.json()) as { access_token: string }).access_token;
    },
    // Control POSTs must say they carry JSON, even with no body at all.
    control: (path, method = 'GET', body) =>
      fetch(`${service.url}/__control${path}`, {
        method,
        ...(method !== 'GET' ? { headers: { 'Content-Type': 'application/json' } } : {}),
        ...(body !== undefined && method !== 'GET' ? { body: JSON.stringify(body) } : {}),
      }),
    wsUrl: (path) => `${service.url.replace('http:', 'ws:')}${path}`,
  };
}

/** A channel client that queues every text frame it receives. */
export class ChannelClient {
  readonly socket: WebSocket;
  private readonly frames: string[] = [];
  private waiting: ((frame: string) => void) | undefined;

  private constructor(socket: WebSocket) {
    this.socket = socket;
    socket.on('message', (data) => {
      const frame = String(data);
      if (this.waiting) {
        const deliver = this.waiting;
        this.waiting = undefined;
        deliver(frame);
      } else {
        this.frames.push(frame);
      }
    });
  }

  static async open(url: string): Promise<ChannelClient> {
    const socket = new WebSocket(url);
    await once(socket, 'open');
    return new ChannelClient(socket);
  }

  nextFrame(timeoutMs = 3000): Promise<string> {
    const queued = this.frames.shift();
    if (queued !== undefined) return Promise.resolve(queued);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiting = undefined;
        reject(new Error('no frame arrived'));
      }, timeoutMs);
      this.waiting = (frame) => {
        clearTimeout(timer);
        resolve(frame);
      };
    });
  }

  close(): void {
    this.socket.terminate();
  }
}

/** The HTTP status a refused channel connection was answered with. */
export async function refusedStatus(url: string): Promise<number> {
  const socket = new WebSocket(url);
  const [, response] = (await once(socket, 'unexpected-response')) as [unknown, { statusCode: number }];
  // Aborting a handshake reports an error of its own, which is expected here.
  socket.on('error', () => {});
  socket.terminate();
  return response.statusCode;
}

export interface LoggedConnection {
  path: string;
  time: string;
  accepted: boolean;
  held: boolean;
}

/** Waits until the log holds `count` held channel attempts. */
export async function heldAttempts(service: TestService, count: number): Promise<void> {
  for (;;) {
    const { connections } = (await (await service.control('/log')).json()) as { connections: LoggedConnection[] };
    if (connections.filter((c) => c.held).length >= count) return;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}
