// One window test file's world: the demo service in test mode on TEST_PORT, serving the app's
// origin, and WebKitWebDriver starting the automation build with a fresh home.
import { after, before } from 'node:test';
import { APP_ORIGIN, freshAppEnv } from './paths.ts';
import { TestService } from './test-service.ts';
import { WebDriverServer } from './webdriver.ts';

export interface WindowSuite {
  readonly driver: WebDriverServer;
  readonly service: TestService;
}

/** Registers the file's hooks in the enclosing describe; the members are there once it has started. */
export function useWindowSuite(): WindowSuite {
  const suite = {} as { driver: WebDriverServer; service: TestService };
  before(async () => {
    suite.service = await TestService.start(Number(process.env.TEST_PORT ?? 18765), APP_ORIGIN);
    suite.driver = await WebDriverServer.start(freshAppEnv());
  });
  after(async () => {
    suite.driver?.stop();
    await suite.service?.close();
  });
  return suite;
}
