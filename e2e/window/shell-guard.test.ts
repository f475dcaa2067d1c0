// The shell under abuse, in the real window: a hostile profile, pages that try to send
// the window elsewhere, tricks on the app scheme, permission requests, a hard kill.
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { Session, WebDriverServer, waitFor } from '../support/webdriver.ts';
import { closeWindow, findAppWindow, steadyPicture } from '../support/x11.ts';
import { ACCOUNT, TestService } from '../support/test-service.ts';
import { APP_ORIGIN, artifact, automationApp, freshAppEnv, releaseApp } from '../support/paths.ts';
import { signInThroughForm } from '../support/app-window.ts';

const APP_ID = 'com.lumisk.desktop';
const dataDir = (env: NodeJS.ProcessEnv) => join(env.XDG_DATA_HOME!, APP_ID);

/** Starts the release binary, lets its page paint, closes it and hands back its exit and stderr. */
async function startAndClose(env: NodeJS.ProcessEnv, picture: string, whileOpen?: () => Promise<void>) {
  const app = spawn(releaseApp, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  app.stderr.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
  const exited = once(app, 'exit');
  try {
    const id = await findAppWindow();
    // A loaded machine can take many seconds to the first paint.
    await steadyPicture(id, artifact(picture), 60000);
    await whileOpen?.();
    closeWindow(id);
    const [code, signal] = await Promise.race([
      exited,
      new Promise<never>((_, reject) => setTimeout(() => reject(new Error('app did not exit after close')), 10000)),
    ]);
    return { code, signal, stderr };
  } finally {
    if (app.exitCode === null && app.signalCode === null) app.kill('SIGKILL');
  }
}

describe('the release window with a hostile profile', () => {
  it('starts normally whatever the notification decision file holds', async () => {
    const hostile: [string, (file: string) => void][] = [
      [
        'unreadable origins',
        (file) =>
          writeFileSync(file, 'null allow\nxxx deny\nlocalhost allow\nhttp:// allow\nhttps://evil.example allow\n'),
      ],
      [
        'a huge file',
        (file) => writeFileSync(file, `quantrel://localhost allow\n${'x'.repeat(8 * 1024 * 1024)} allow\n`),
      ],
      ['a directory', (file) => mkdirSync(join(file, 'inside'), { recursive: true })],
    ];
    for (const [what, plant] of hostile) {
      const env = freshAppEnv();
      mkdirSync(dataDir(env), { recursive: true });
      plant(join(dataDir(env), 'notification-permission'));
      const { code, signal } = await startAndClose(env, `window-hostile-decisions-${what.replaceAll(' ', '-')}.png`);
      assert.deepEqual({ code, signal }, { code: 0, signal: null }, what);
    }
  });

  it('tells the user at start when its data folder cannot be created, and still runs', async () => {
    const env = freshAppEnv();
    // Beneath a regular file no folder can be made, not even by root.
    const blocker = join(env.HOME!, 'not-a-folder');
    writeFileSync(blocker, 'a file where the data folder should be');
    env.XDG_DATA_HOME = join(blocker, 'data');

    const { code, stderr } = await startAndClose(env, 'window-unwritable-profile.png', async () => {
      await waitFor(() => {
        try {
          return (
            execText('xdotool', ['search', '--onlyvisible', '--name', '^Quantrel: sign-in not kept$']) || undefined
          );
        } catch {
          return undefined;
        }
      }, 'the notice over the window');
    });
    assert.equal(code, 0);
    const lines = stderr.split('\n').filter((line) => line.includes(dataDir(env)));
    assert.equal(lines.length, 1, stderr);
    assert.match(lines[0], /^quantrel: Quantrel cannot create its data folder .*your sign-in will not be remembered/);
  });
});

function execText(command: string, args: string[]): string {
  return execFileSync(command, args, { encoding: 'utf8' }).trim();
}

/** A foreign web server that records what reaches it and answers with a look-alike page. */
async function startForeignServer(): Promise<{ origin: string; hits: string[]; close: () => Promise<void> }> {
  const hits: string[] = [];
  const server: Server = createServer((req, res) => {
    hits.push(`${req.method} ${req.url}`);
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end('<!doctype html><title>Quantrel</title><h1>Session expired</h1><img src="/painted.png">');
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address() as AddressInfo;
  return { origin: `http://127.0.0.1:${port}`, hits, close: () => new Promise((r) => server.close(() => r())) };
}

/** Where the window is, and whether the document marked before an attempt is still the one shown. */
const where = (session: Session) =>
  session.execute<{ origin: string; kept: boolean }>(
    'return { origin: location.origin, kept: window.__guardMark === 1 };',
  );

describe('the automation build under abuse', () => {
  let driver: WebDriverServer;
  let service: TestService;
  let foreign: Awaited<ReturnType<typeof startForeignServer>>;
  let env: NodeJS.ProcessEnv;

  before(async () => {
    service = await TestService.start(Number(process.env.TEST_PORT ?? 18765), APP_ORIGIN);
    foreign = await startForeignServer();
    env = freshAppEnv();
    driver = await WebDriverServer.start(env);
  });
  after(async () => {
    driver?.stop();
    await foreign?.close();
    await service?.close();
  });

  it('keeps the window on the app origin when a page sends it to another address', async () => {
    const attacks: [string, string][] = [
      ['location.href', 'location.href = arguments[0] + "/location";'],
      [
        'meta refresh',
        `const meta = document.createElement("meta");
        meta.httpEquiv = "refresh"; meta.content = "0;url=" + arguments[0] + "/refresh";
        document.head.appendChild(meta);`,
      ],
      [
        'form submit',
        `const form = document.createElement("form");
        form.method = "post"; form.action = arguments[0] + "/form";
        document.body.appendChild(form); form.submit();`,
      ],
      [
        'a link click',
        `const link = document.createElement("a");
        link.href = arguments[0] + "/link"; document.body.appendChild(link); link.click();`,
      ],
    ];
    const session = await driver.newSession(automationApp);
    try {
      for (const [what, attack] of attacks) {
        await session.execute('window.__guardMark = 1;');
        const before = foreign.hits.length;
        await session.execute(attack, foreign.origin);
        // The request may go out; the window must not follow it.
        await waitFor(() => foreign.hits.length > before || undefined, `${what} to reach the foreign server`);
        await new Promise((r) => setTimeout(r, 500));
        assert.deepEqual(await where(session), { origin: APP_ORIGIN, kept: true }, what);
      }
      // Had the look-alike page ever been shown, it would have asked for its picture.
      assert.ok(!foreign.hits.some((hit) => hit.includes('/painted')), foreign.hits.join(', '));

      // Main-frame loads that never answer from a server are replaced by the UI again.
      for (const target of ['about:blank', 'data:text/html,<h1>Session expired</h1>']) {
        await session.execute('location.href = arguments[0];', target);
        await new Promise((r) => setTimeout(r, 500));
        await waitFor(async () => {
          const now = await where(session).catch(() => undefined);
          return now?.origin === APP_ORIGIN && (await session.title()) === 'Quantrel' ? true : undefined;
        }, `the UI back after ${target}`);
      }

      // The chart's own frame may still load web content: the framed page asks for its picture.
      await session.execute(
        `window.__guardMark = 1; const frame = document.createElement("iframe");
        frame.src = arguments[0] + "/frame"; document.body.appendChild(frame);`,
        foreign.origin,
      );
      await waitFor(() => foreign.hits.some((hit) => hit.includes('/painted')) || undefined, 'the framed page to load');
      assert.deepEqual(await where(session), { origin: APP_ORIGIN, kept: true });
    } finally {
      await session.close();
    }
  });

  it('answers path tricks on the app scheme with the start page and denies permissions other than notifications', async () => {
    const session = await driver.newSession(automationApp);
    try {
      const answers = await session.executeAsync<{ start: string; tricks: string[] }>(`
        const done = arguments[arguments.length - 1];
        const read = (path) => fetch(path).then((r) => r.text(), () => "failed");
        const tricks = ["/..%2f..%2f..%2fetc%2fpasswd", "/%2e%2e/%2e%2e/etc/passwd", "/index.html%00.js",
                        "/assets/%00", "/" + "a".repeat(10 * 1024)];
        Promise.all([read("/index.html"), ...tricks.map(read)]).then(([start, ...rest]) => done({ start, tricks: rest }));`);
      assert.match(answers.start, /<div id="root">/);
      for (const answer of answers.tricks) assert.equal(answer, answers.start);

      // Camera and microphone cannot be asked for here (Xvfb has no devices); location can.
      const location = await session.executeAsync<string>(`
        const done = arguments[arguments.length - 1];
        navigator.geolocation.getCurrentPosition(() => done("granted"),
          (e) => done(e.code === e.PERMISSION_DENIED ? "denied" : "error " + e.code));`);
      assert.equal(location, 'denied');
    } finally {
      await session.close();
    }
  });

  it('keeps the sign-in through a kill -9, in files readable by their owner only', async () => {
    const first = await driver.newSession(automationApp);
    await signInThroughForm(first, ACCOUNT.email, ACCOUNT.password);
    await waitFor(
      async () =>
        (await first.execute<string | null>('return localStorage.getItem("access_token");')) ? true : undefined,
      'the stored token',
    );
    await waitFor(
      async () =>
        (await first.execute<string>('return document.body.innerText;')).includes('Latest Signals') ? true : undefined,
      'the dashboard',
    );

    const [app] = driver.appPids();
    assert.ok(app, 'the app process');
    process.kill(app, 'SIGKILL');
    await waitFor(() => driver.appPids().length === 0 || undefined, 'the killed app to be gone');
    driver.stop();
    driver = await WebDriverServer.start(env);

    const second = await driver.newSession(automationApp);
    try {
      await waitFor(
        async () =>
          (await second.execute<string>('return document.body.innerText;')).includes('Latest Signals')
            ? true
            : undefined,
        'the dashboard without signing in again',
      );
    } finally {
      await second.close();
    }

    const open: string[] = [];
    const visit = (path: string) => {
      const stat = statSync(path);
      if ((stat.mode & 0o077) !== 0) open.push(`${path} ${(stat.mode & 0o777).toString(8)}`);
      if (stat.isDirectory()) for (const name of readdirSync(path)) visit(join(path, name));
    };
    visit(dataDir(env));
    visit(join(env.XDG_CACHE_HOME!, APP_ID));
    assert.deepEqual(open, []);
    assert.ok(readdirSync(dataDir(env)).length > 0, 'the profile holds the stored identity');
  });
});
