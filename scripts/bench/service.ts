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

function post(url: string, body: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const req = request(url, { method: 'POST', agent, headers: { 'Content-Type': 'application/json' } }, (res) => {
      res.resume();
      res.on('end', () => (res.statusCode === 200 ? resolve() : reject(new Error(`push answered ${res.statusCode}`))));
    });
    req.on('error', reject);
    req.end(body);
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
      await post(`${url}/__control/push`, JSON.stringify({ userId: ACCOUNT.userId, texts }));
    },
    stop: () => child.kill(),
  };
}
