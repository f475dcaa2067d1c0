// The demo service in test mode as its own process (so its CPU is never counted as the app's),
// and the pushes the bench sends through its control interface.
import { spawn, type ChildProcess } from 'node:child_process';
import { Agent, request } from 'node:http';
import { join } from 'node:path';

export const ACCOUNT = { userId: 42, email: 'demo@quantrel.local', password: 'quantrel-demo' } as const;

export interface BenchService {
  url: string;
  /** Pushes `count` new signals in one request, one frame each; `reasoning` marks them so a page can be watched for them. */
  push(count?: number, reasoning?: string): Promise<void>;
  /** Holds every later answer and channel opening back by `ms`, as a service far away; 0 lifts it. */
  delayAnswers(ms: number): Promise<void>;
  /** Empties the service's request log. */
  forgetRequests(): Promise<void>;
  /** When each request logged since the log was last emptied arrived, in wall-clock ms (never their content: it holds tokens). */
  requestTimes(): Promise<number[]>;
  stop(): void;
}

const SYMBOLS = ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'XAU/USD', 'EUR/USD'];
let nextId = 1_000_000;

/** A well-formed signal with an id no earlier one had, so every push adds a card. */
export function newSignal(reasoning = 'Bench signal: momentum and volume agree.'): Record<string, unknown> {
  const id = nextId++;
  const entry = 100 + (id % 50);
  return {
    id,
    symbol: SYMBOLS[id % SYMBOLS.length],
    timeframe: '1h',
    signal_type: id % 2 ? 'LONG' : 'SHORT',
    confidence: 0.6 + (id % 30) / 100,
    entry_price: entry,
    stop_loss: id % 2 ? entry * 0.98 : entry * 1.02,
    take_profit_1: id % 2 ? entry * 1.01 : entry * 0.99,
    take_profit_2: id % 2 ? entry * 1.02 : entry * 0.98,
    take_profit_3: id % 2 ? entry * 1.03 : entry * 0.97,
    reasoning,
    created_at: new Date().toISOString(),
  };
}

const agent = new Agent({ keepAlive: true, maxSockets: 16 });

/** A control request; resolves with the answer's text when it is a success. */
function control(method: string, url: string, body?: string): Promise<string> {
  return new Promise((resolve, reject) => {
    const headers = method === 'POST' ? { 'Content-Type': 'application/json' } : undefined;
    const req = request(url, { method, agent, headers }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (chunk: string) => (text += chunk));
      res.on('end', () =>
        (res.statusCode ?? 0) < 300
          ? resolve(text)
          : reject(new Error(`${method} ${new URL(url).pathname} answered ${res.statusCode}`)),
      );
    });
    req.on('error', reject);
    req.end(body ?? (method === 'POST' ? '{}' : undefined));
  });
}

export async function startService(root: string, port: number, pageOrigin: string): Promise<BenchService> {
  const child: ChildProcess = spawn(
    process.execPath,
    ['--import', 'tsx', join(root, 'demo-service/src/main.ts'), '--test'],
    {
      cwd: root,
      env: {
        ...process.env,
        QUANTREL_DEMO_PORT: String(port),
        QUANTREL_DEMO_PUSH_INTERVAL_MS: '0',
        QUANTREL_DEMO_ORIGINS: pageOrigin,
      },
      stdio: ['ignore', 'pipe', 'inherit'],
    },
  );
  const url = await new Promise<string>((resolve, reject) => {
    let seen = '';
    child.stdout!.on('data', (chunk: Buffer) => {
      seen += chunk.toString();
      const match = /listening on (\S+)/.exec(seen);
      if (match) resolve(match[1]!);
    });
    child.once('exit', (code) => reject(new Error(`demo service ended (${code}): is port ${port} free?`)));
  });
  child.stdout!.resume();
  return {
    url,
    async push(count = 1, reasoning?: string) {
      const texts = Array.from({ length: count }, () =>
        JSON.stringify({ type: 'new_signal', data: newSignal(reasoning) }),
      );
      await control('POST', `${url}/__control/push`, JSON.stringify({ userId: ACCOUNT.userId, texts }));
    },
    async delayAnswers(ms: number) {
      await control('POST', `${url}/__control/delay`, JSON.stringify({ ms }));
    },
    async forgetRequests() {
      await control('DELETE', `${url}/__control/log`);
    },
    async requestTimes() {
      const { requests } = JSON.parse(await control('GET', `${url}/__control/log`)) as { requests: { time: string }[] };
      return requests.map((r) => Date.parse(r.time));
    },
    stop: () => child.kill(),
  };
}
