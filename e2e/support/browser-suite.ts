// The browser tests' world: the built UI on a loopback server, the demo service in test mode on
// TEST_PORT and one headless Chromium, started once for every test file that runs in the process
// (see e2e/run-together.ts), with a fresh browser context for every test.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, afterEach, before, it } from 'node:test';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { ConsoleRecord } from './console-record.ts';
import { recordNotifications } from './notifications.ts';
import { LoginPage, Workspace } from './pages.ts';
import { distDir, repoRoot } from './paths.ts';
import { startStaticServer, type StaticServer } from './static-server.ts';
import { ACCOUNT, TestService } from './test-service.ts';

const CHROMIUM = '/usr/bin/chromium';
const CHROMIUM_ARGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
/** A window size in CSS pixels, and how many device pixels make one. */
export interface Display {
  width: number;
  height: number;
  deviceScaleFactor?: number;
}

/** The app's main window size. */
const MAIN_WINDOW: Display = { width: 1400, height: 900 };
const WAIT_MS = 5000;

/** A signal as the service lists it; only what the tests look at. */
export interface ListedSignal {
  id: number;
  symbol: string;
}

export interface AppSession {
  page: Page;
  login: LoginPage;
  workspace: Workspace;
}

export interface SignedInSession extends AppSession {
  token: string;
  /** The service's answer to the workspace's first load, newest first. */
  latest: ListedSignal[];
}

/** What the test files of one process share; started by the first of them that needs it. */
class BrowserWorld {
  private constructor(
    readonly staticServer: StaticServer,
    readonly service: TestService,
    readonly browser: Browser,
  ) {}

  static async start(): Promise<BrowserWorld> {
    const staticServer = await startStaticServer(distDir);
    const service = await TestService.start(Number(process.env.TEST_PORT ?? 18765), staticServer.origin);
    assertUiBuiltFor(service.url);
    const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
    return new BrowserWorld(staticServer, service, browser);
  }

  async stop(): Promise<void> {
    await this.browser.close();
    await this.service.close();
    await this.staticServer.close();
  }
}

let world: Promise<BrowserWorld> | undefined;
let holders = 0;

function acquireWorld(): Promise<BrowserWorld> {
  holders += 1;
  world ??= BrowserWorld.start();
  return world;
}

/** The last holder stops the world, so that a file run alone leaves nothing behind. */
async function releaseWorld(): Promise<void> {
  holders -= 1;
  if (holders > 0 || !world) return;
  const stopping = world;
  world = undefined;
  await stopping.then(
    (started) => started.stop(),
    () => undefined, // it never started; the first suite's hook has reported why
  );
}

/** Keeps the world up between test files run one after another; the returned function lets go. */
export function holdBrowserWorld(): () => Promise<void> {
  holders += 1;
  return releaseWorld;
}

export class BrowserSuite {
  readonly console = new ConsoleRecord();
  /** Everything that must never reach the console: the password and every token handed out. */
  readonly secrets = new Set<string>([ACCOUNT.password]);
  private world?: BrowserWorld;
  private acquired = false;
  private context?: BrowserContext;

  get service(): TestService {
    assert.ok(this.world, 'the suite has not started');
    return this.world.service;
  }

  get origin(): string {
    assert.ok(this.world, 'the suite has not started');
    return this.world.staticServer.origin;
  }

  async start(): Promise<void> {
    this.acquired = true;
    this.world = await acquireWorld();
  }

  /** A fresh context (empty storage, notifications allowed and recorded) showing the app. */
  async openApp(display: Display = MAIN_WINDOW): Promise<AppSession> {
    assert.ok(this.world, 'the suite has not started');
    await this.context?.close();
    const { width, height, deviceScaleFactor = 1 } = display;
    this.context = await this.world.browser.newContext({ viewport: { width, height }, deviceScaleFactor });
    this.context.setDefaultTimeout(WAIT_MS);
    await this.context.grantPermissions(['notifications'], { origin: this.origin });
    await recordNotifications(this.context);
    const page = await this.context.newPage();
    this.console.watch(page);
    await page.goto(`${this.origin}/`);
    return { page, login: new LoginPage(page), workspace: new Workspace(page) };
  }

  /** Signs in through the sign-in screen and waits for a live workspace with its first load shown. */
  async signIn(display?: Display): Promise<SignedInSession> {
    const session = await this.openApp(display);
    await session.login.signIn(ACCOUNT.email, ACCOUNT.password);
    await session.workspace.frame.waitFor();
    const token = (await storedIdentity(session.page)).access_token;
    assert.ok(token, 'a token is stored after sign-in');
    this.secrets.add(token);
    const latest = await this.service.api<ListedSignal[]>('/signals/latest?limit=50', token);
    await session.workspace.expectLive();
    await session.workspace.expectSignalCount(latest.length);
    return { ...session, token, latest };
  }

  async endTest(): Promise<void> {
    await this.console.settle();
    await this.context?.close();
    this.context = undefined;
    for (const request of (await this.service.log()).requests) {
      const token = /^Bearer (.+)$/.exec(request.headers.authorization ?? '')?.[1];
      if (token) this.secrets.add(token);
    }
    await this.service.reset();
  }

  async stop(): Promise<void> {
    await this.context?.close();
    this.world = undefined;
    if (this.acquired) await releaseWorld();
    this.acquired = false;
  }
}

/** Registers the suite's hooks in the enclosing describe and hands the suite to its tests. */
export function useBrowserSuite(): BrowserSuite {
  const suite = new BrowserSuite();
  before(() => suite.start());
  afterEach(() => suite.endTest());
  after(() => suite.stop());
  return suite;
}

/** The last test of a file: nothing that file's pages wrote to the console shows a secret. */
export function itKeepsSecretsOffTheConsole(suite: BrowserSuite): void {
  it('never shows the bearer token or the password on the console', () => {
    assert.ok(suite.console.lines.length > 0, 'the console was recorded');
    assert.ok(suite.secrets.size > 1, 'at least one token was handed out');
    const leaks = [...suite.secrets].filter((secret) => suite.console.includes(secret));
    // Never print the secrets themselves, only how many leaked.
    assert.equal(leaks.length, 0, `${leaks.length} secret(s) found on the console`);
  });
}

/** One rule that axe finds broken on the page, with where. */
export interface AxeViolation {
  id: string;
  impact: string | null;
  targets: string[];
}

/** Runs axe-core on the page as it is, colour contrast included, and returns what it finds. */
export async function axeViolations(page: Page): Promise<AxeViolation[]> {
  await page.addScriptTag({ path: join(repoRoot, 'node_modules', 'axe-core', 'axe.min.js') });
  return page.evaluate(async () => {
    const axe = (window as unknown as { axe: { run: (context: Document) => Promise<AxeResults> } }).axe;
    interface AxeResults {
      violations: { id: string; impact: string | null; nodes: { target: string[] }[] }[];
    }
    const results = await axe.run(document);
    return results.violations.map((v) => ({
      id: v.id,
      impact: v.impact,
      targets: v.nodes.map((n) => n.target.join(' ')),
    }));
  });
}

/** A UI built for another service would fail every test for a reason no test names. */
function assertUiBuiltFor(serviceUrl: string): void {
  const assets = join(distDir, 'assets');
  const bundles = readdirSync(assets).filter((name) => name.endsWith('.js'));
  const builtFor = bundles.some((name) => readFileSync(join(assets, name), 'utf8').includes(`${serviceUrl}/api`));
  assert.ok(builtFor, `dist/ is not built for ${serviceUrl}: build the UI with the test settings (make ui-test)`);
}

export interface StoredIdentity {
  access_token: string | null;
  user_id: string | null;
  username: string | null;
}

export function storedIdentity(page: Page): Promise<StoredIdentity> {
  return page.evaluate(() => ({
    access_token: localStorage.getItem('access_token'),
    user_id: localStorage.getItem('user_id'),
    username: localStorage.getItem('username'),
  }));
}
