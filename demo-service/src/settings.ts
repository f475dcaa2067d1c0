// Every setting of the demo service, read once at start from the environment and the command line.
import { isLoopbackHostname } from './http/loopback.ts';

export type Mode = 'demo' | 'test';

export interface Settings {
  host: string;
  /** 0 lets the system choose a free port. */
  port: number;
  /** Time between pushed signals per connected user; 0 disables the periodic push. */
  pushIntervalMs: number;
  demoEmail: string;
  demoPassword: string;
  /** Origins allowed besides the app's own. */
  extraOrigins: string[];
  /** "test" turns on the control interface under /__control. */
  mode: Mode;
}

export const DEFAULT_SETTINGS: Readonly<Settings> = Object.freeze({
  host: '127.0.0.1',
  port: 8765,
  pushIntervalMs: 8000,
  demoEmail: 'demo@quantrel.local',
  demoPassword: 'quantrel-demo',
  extraOrigins: [],
  mode: 'demo',
});

/** Origins the app itself runs under: the Linux and Windows shells and the Vite dev server. */
export const APP_ORIGINS: readonly string[] = [
  'quantrel://localhost',
  'http://quantrel.localhost',
  'http://localhost:1420',
  'http://127.0.0.1:1420',
];

export class SettingsError extends Error {}

type Env = Record<string, string | undefined>;

export function readSettings(env: Env, argv: readonly string[]): Settings {
  const unknownArgs = argv.filter((arg) => arg !== '--test');
  if (unknownArgs.length > 0) throw new SettingsError(`unknown argument: ${unknownArgs[0]}`);

  return {
    host: env.QUANTREL_DEMO_HOST || DEFAULT_SETTINGS.host,
    port: readWholeNumber(env, 'QUANTREL_DEMO_PORT', DEFAULT_SETTINGS.port, 65535),
    pushIntervalMs: readWholeNumber(env, 'QUANTREL_DEMO_PUSH_INTERVAL_MS', DEFAULT_SETTINGS.pushIntervalMs, 86_400_000),
    demoEmail: env.QUANTREL_DEMO_EMAIL || DEFAULT_SETTINGS.demoEmail,
    demoPassword: env.QUANTREL_DEMO_PASSWORD || DEFAULT_SETTINGS.demoPassword,
    extraOrigins: (env.QUANTREL_DEMO_ORIGINS ?? '')
      .split(',')
      .map((origin) => origin.trim())
      .filter((origin) => origin !== ''),
    mode: argv.includes('--test') ? 'test' : readMode(env.QUANTREL_DEMO_MODE),
  };
}

/** Test mode hands every token and password it has seen to whoever asks, so it stays on this machine. */
export function checkTestModeHost({ mode, host }: Pick<Settings, 'mode' | 'host'>): void {
  if (mode === 'test' && !isLoopbackHostname(host)) {
    throw new SettingsError(
      `test mode listens on loopback only (127.0.0.1, ::1 or localhost), not on "${host}": ` +
        'its control interface hands out the tokens and passwords it has seen',
    );
  }
}

function readWholeNumber(env: Env, name: string, fallback: number, max: number): number {
  const text = env[name];
  if (text === undefined || text === '') return fallback;
  if (!/^\d+$/.test(text) || Number(text) > max) {
    throw new SettingsError(`${name} must be a whole number from 0 to ${max}, got "${text}"`);
  }
  return Number(text);
}

function readMode(text: string | undefined): Mode {
  if (text === undefined || text === '' || text === 'demo') return 'demo';
  if (text === 'test') return 'test';
  throw new SettingsError(`QUANTREL_DEMO_MODE must be "demo" or "test", got "${text}"`);
}
