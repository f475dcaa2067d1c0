// The real window under Xvfb: the release binary for what a user sees and how it
// ends, the automation build driven by WebKitWebDriver for what the page sees.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { WebDriverServer } from '../support/webdriver.ts';
import {
  closeWindow,
  differingPixels,
  findAppWindow,
  minimumSizeHint,
  pressKeys,
  steadyPicture,
  windowGeometry,
  windowTitle,
} from '../support/x11.ts';
import { artifact, automationApp, distDir, freshAppEnv, releaseApp } from '../support/paths.ts';

describe('the release window', () => {
  it('opens titled Quantrel at 1400 × 900, keeps its minimum size and exits 0 when closed', async () => {
    const app = spawn(releaseApp, [], { env: freshAppEnv(), stdio: ['ignore', 'inherit', 'inherit'] });
    const exited = once(app, 'exit');
    try {
      const id = await findAppWindow();
      assert.equal(windowTitle(id), 'Quantrel');
      assert.deepEqual(windowGeometry(id), { width: 1400, height: 900 });
      assert.deepEqual(minimumSizeHint(id), { width: 1100, height: 700 });

      const before = await steadyPicture(id, artifact('window-release.png'));

      // Zoom shortcuts are off: the sign-in screen looks the same after them.
      pressKeys(id, 'ctrl+plus', 'ctrl+equal', 'ctrl+minus');
      await new Promise((r) => setTimeout(r, 700));
      const afterKeys = await steadyPicture(id, artifact('window-after-zoom-keys.png'));
      assert.equal(differingPixels(before, afterKeys), 0);

      closeWindow(id);
      const [code, signal] = await Promise.race([
        exited,
        new Promise<never>((_, reject) => setTimeout(() => reject(new Error('app did not exit after close')), 10000)),
      ]);
      assert.equal(signal, null);
      assert.equal(code, 0);
    } finally {
      if (app.exitCode === null) app.kill('SIGKILL');
    }
  });
});

describe('the automation build under WebDriver', () => {
  let driver: WebDriverServer;
  const env = freshAppEnv();

  before(async () => {
    driver = await WebDriverServer.start(env);
  });
  after(() => driver?.stop());

  it('serves the start page whole over the app scheme and holds its minimum size', async () => {
    const session = await driver.newSession(automationApp);
    try {
      assert.equal(await session.title(), 'Quantrel');
      const page = await session.execute<{ origin: string; root: boolean; assets: string[] }>(`
        return {
          origin: location.origin,
          root: document.getElementById('root') !== null,
          assets: [...document.querySelectorAll('script[src], link[rel=stylesheet]')]
            .map((el) => new URL(el.src || el.href).pathname),
        };`);
      assert.match(page.origin, /^quantrel:\/\/localhost$/);
      assert.equal(page.root, true);

      const assetsDir = join(distDir, 'assets');
      const built = readdirSync(assetsDir)
        .map((name) => `/assets/${name}`)
        .sort();
      assert.deepEqual([...page.assets].sort(), built);
      for (const path of built) {
        const size = await session.executeAsync<number>(
          `
          const done = arguments[arguments.length - 1];
          fetch(arguments[0]).then((r) => r.arrayBuffer()).then((b) => done(b.byteLength), (e) => done(-1));`,
          path,
        );
        assert.equal(size, statSync(join(distDir, path)).size, `${path} arrives whole`);
      }

      const id = await findAppWindow();
      await session.setWindowRect({ width: 800, height: 600 });
      const after = windowGeometry(id);
      assert.ok(after.width >= 1100 && after.height >= 700, `shrunk to ${after.width} × ${after.height}`);
      writeFileSync(artifact('window-automation.png'), await session.screenshot());
    } finally {
      await session.close();
    }
  });

  it('keeps local storage across a restart', async () => {
    const value = `kept-${Date.now()}`;
    const first = await driver.newSession(automationApp);
    await first.execute('localStorage.setItem("quantrel-e2e", arguments[0]);', value);
    await first.close();

    const second = await driver.newSession(automationApp);
    try {
      assert.equal(await second.execute('return localStorage.getItem("quantrel-e2e");'), value);
    } finally {
      await second.close();
    }
  });
});
