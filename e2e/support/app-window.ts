// What a user does in the app's real window, through WebKitWebDriver.
import { Session, waitFor } from './webdriver.ts';

export async function signInThroughForm(session: Session, email: string, password: string): Promise<void> {
  await waitFor(async () => (await session.findAll('input[type=email]')).length > 0 || undefined, 'the sign-in form');
  await session.type(await session.find('input[type=email]'), email);
  await session.type(await session.find('input[type=password]'), password);
  await session.click(await session.find('button[type=submit]'));
}

/** Clicks the sidebar entry whose text holds the label. */
export async function openPage(session: Session, label: string): Promise<void> {
  for (const item of await session.findAll('.nav-item')) {
    if ((await session.text(item)).includes(label)) await session.click(item);
  }
}
