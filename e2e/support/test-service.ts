// The demo signal service in test mode, with a typed client for its control interface.
import { DEMO_USER, startDemoService, type DemoService } from '../../demo-service/src/service.ts';

/** Test-only account (user 42, "Demo Trader"); the password must never show on the page's console. */
export const ACCOUNT = { ...DEMO_USER, email: 'trader@quantrel.test', password: 'e2e-Only-Passw0rd!' } as const;

export interface LoggedRequest {
  method: string;
  /** Path with its query, as sent. */
  path: string;
  headers: Record<string, string | undefined>;
  body: string;
  time: string;
}

export interface LoggedConnection {
  path: string;
  time: string;
  accepted: boolean;
  /** Taken and never answered. */
  held: boolean;
}

/** A signal as the service lists and pushes it; only what tests look at. */
export interface MadeSignal {
  id: number;
  symbol: string;
}

export interface Script {
  method: string;
  path: string;
  status?: number;
  /** Sent as JSON. */
  body?: unknown;
  /** Sent as it is, for invalid JSON or an exact key order. */
  text?: string;
  contentType?: string;
  delayMs?: number;
  sticky?: boolean;
}

export class TestService {
  private constructor(private readonly service: DemoService) {}

  static async start(port: number, pageOrigin: string): Promise<TestService> {
    const service = await startDemoService({
      port,
      mode: 'test',
      pushIntervalMs: 0,
      demoEmail: ACCOUNT.email,
      demoPassword: ACCOUNT.password,
      extraOrigins: [pageOrigin],
    });
    return new TestService(service);
  }

  get url(): string {
    return this.service.url;
  }

  close(): Promise<void> {
    return this.service.close();
  }

  /** Goes down: the port closes and every connection is cut; data and sign-ins are kept. */
  interrupt(): Promise<void> {
    return this.service.interrupt();
  }

  /** Comes back on the same port. */
  resume(): Promise<void> {
    return this.service.resume();
  }

  /** A request under /api from outside the page, with the given bearer token. */
  async api<T>(path: string, token: string): Promise<T> {
    const answer = await fetch(`${this.url}/api${path}`, { headers: { Authorization: `Bearer ${token}` } });
    if (!answer.ok) throw new Error(`GET /api${path} answered ${answer.status}`);
    return (await answer.json()) as T;
  }

  /** The next matching request (or every one, when sticky) gets this answer instead. */
  script(script: Script): Promise<unknown> {
    return this.control('POST', '/scripts', script);
  }

  clearScripts(): Promise<unknown> {
    return this.control('DELETE', '/scripts');
  }

  /** Sends a message, as JSON, to every open channel of the user. */
  async push(userId: number, message: unknown): Promise<number> {
    const { delivered } = (await this.control('POST', '/push', { userId, message })) as { delivered: number };
    return delivered;
  }

  /** Sends the text as it is, one frame, to every open channel of the user. */
  async pushText(userId: number, text: string): Promise<number> {
    const { delivered } = (await this.control('POST', '/push', { userId, text })) as { delivered: number };
    return delivered;
  }

  /** Closes the user's channels; with refuseMs, new ones are turned away for that long. */
  drop(userId: number, options: { refuseMs?: number; mode?: 'close' | 'terminate' } = {}): Promise<unknown> {
    return this.control('POST', '/drop', { userId, ...options });
  }

  /** While on, the user's new channels are taken and never answered. */
  hang(userId: number, on: boolean): Promise<unknown> {
    return this.control('POST', '/hang', { userId, on });
  }

  /** While on, the user's channels stay open and hear nothing. */
  freeze(userId: number, on: boolean): Promise<unknown> {
    return this.control('POST', '/freeze', { userId, on });
  }

  /** A new signal, listed at once and pushed to the user's open channels (`delivered` of them). */
  makeSignal(userId: number, symbol: string): Promise<{ signal: MadeSignal; delivered: number }> {
    return this.control('POST', '/signals', { userId, symbol }) as Promise<{ signal: MadeSignal; delivered: number }>;
  }

  async openSockets(userId: number): Promise<number> {
    const open = (await this.control('GET', '/sockets')) as Record<string, number>;
    return open[userId] ?? 0;
  }

  /** Everything that reached the service since the last reset; holds tokens, so it is never printed. */
  log(): Promise<{ requests: LoggedRequest[]; connections: LoggedConnection[] }> {
    return this.control('GET', '/log') as Promise<{ requests: LoggedRequest[]; connections: LoggedConnection[] }>;
  }

  /** Fresh data, no scripts, an empty log and no refusals; issued tokens stay valid. */
  reset(): Promise<unknown> {
    return this.control('POST', '/reset');
  }

  private async control(method: string, path: string, body?: unknown): Promise<unknown> {
    // The service takes control POSTs only as JSON, even those with no body.
    const answer = await fetch(`${this.url}/__control${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      ...(body !== undefined ? { body: JSON.stringify(body) } : {}),
    });
    if (!answer.ok) throw new Error(`control ${method} ${path} answered ${answer.status}`);
    return answer.status === 204 ? undefined : answer.json();
  }
}
