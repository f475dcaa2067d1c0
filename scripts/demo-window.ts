// Without a display: drives the automation build against the running demo
// service, signs in with the demo account and saves a picture of every page.
import { writeFileSync } from 'node:fs';
import { WebDriverServer, waitFor } from '../e2e/support/webdriver.ts';
import { artifact, automationApp, freshAppEnv } from '../e2e/support/paths.ts';

const email = process.env.QUANTREL_DEMO_EMAIL || 'demo@quantrel.local';
const password = process.env.QUANTREL_DEMO_PASSWORD || 'quantrel-demo';
const pages = ['Dashboard', 'Signals', 'Markets', 'Analytics', 'Paper', 'Settings'];
const settleMs = Number(process.env.RUN_SECONDS ?? 6) * 1000;

const driver = await WebDriverServer.start(freshAppEnv());
try {
  const session = await driver.newSession(automationApp);
  const onScreen = (text: string) =>
    waitFor(async () => ((await session.execute<string>('return document.body.innerText;')).includes(text) ? true : undefined), text);
  await onScreen('Sign In');
  await session.type(await session.find('input[type=email]'), email);
  await session.type(await session.find('input[type=password]'), password);
  await session.click(await session.find('button[type=submit]'));
  await onScreen('Latest Signals');
  await new Promise((r) => setTimeout(r, settleMs)); // a live signal or two arrive meanwhile

  for (const label of pages) {
    const buttons = await session.findAll('.nav-item');
    for (const button of buttons) {
      if ((await session.text(button)).includes(label)) await session.click(button);
    }
    await new Promise((r) => setTimeout(r, label === 'Dashboard' ? 0 : 1500));
    const file = artifact(`quantrel-${label.toLowerCase()}.png`);
    writeFileSync(file, await session.screenshot());
    console.log(`screenshot of the ${label} page: ${file}`);
  }
  await session.close();
} finally {
  driver.stop();
}
