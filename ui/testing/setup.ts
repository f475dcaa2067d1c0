import { afterEach, beforeEach, vi } from 'vitest';
import { FakeXhr, takeUnanswered } from './fakeXhr';
import { reportServiceAnswered } from '../api/serviceStatus';

// Every request must be answered by the test that caused it: a component that asks the service
// for something the test did not expect fails the test instead of passing on an empty screen.
beforeEach(() => {
  takeUnanswered();
  // An outage left by an earlier test would put the banner on this one's workspace.
  reportServiceAnswered();
  vi.stubGlobal('XMLHttpRequest', FakeXhr);
});

afterEach(() => {
  const left = takeUnanswered();
  vi.unstubAllGlobals();
  if (left.length) throw new Error(`Requests the test never answered: ${left.join(', ')}`);
});
