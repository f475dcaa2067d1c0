// Without a display: drives the automation build against the running demo
// service, signs in with the demo account and saves a picture of every page.
import { writeFileSync } from 'node:fs';
import { WebDriverServer, waitFor } from '../e2e/support/webdriver.ts';
import { artifact, automationApp, freshAppEnv } from '../e2e/support/paths.ts';
import { openPage, signInThroughForm } from '../e2e/support/app-window.ts';

const email = process.env.QUANTREL_DEMO_EMAIL || 'demo@quantrel.local';
const password = process.env.QUANTREL_DEMO_PASSWORD || 'quantrel-demo';
const pages = ['Dashboard', 'Signals', 'Markets', 'Analytics', 'Paper', 'Settings'];
const settleMs = Number(process.env.RUN_SECONDS ?? 6) * 1000;

const driver = await WebDriverServer.start(freshAppEnv());
try {
  const session = await driver.newSession(automationApp);
  const onScreen = (text: string) =>
    waitFor(
      async () =>
        (await session.execute<string>('return document.body.innerText;')).includes(text) ? true : undefined,
      text,
    );
  await onScreen('Sign In');
  await signInThroughForm(session, email, password);
  await onScreen('Latest Signals');
  await new Promise((r) => setTimeout(r, settleMs)); // a live signal or two arrive meanwhile

  for (const label of pages) {
    await openPage(session, label);
    await new Promise((r) => setTimeout(r, 1500));
    const file = artifact(`quantrel-${label.toLowerCase()}.png`);
    writeFileSync(file, await session.screenshot());
    console.log(`screenshot of the ${label} page: ${file}`);
  }
  await session.close();
} finally {
  driver.stop();
}
