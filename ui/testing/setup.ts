import { afterEach, beforeEach, vi } from 'vitest';
import { FakeXhr, takeUnanswered } from '../api/fakeXhr';

// Every request must be answered by the test that caused it: a component that asks the service
// for something the test did not expect fails the test instead of passing on an empty screen.
beforeEach(() => {
  takeUnanswered();
  vi.stubGlobal('XMLHttpRequest', FakeXhr);
});

afterEach(() => {
  const left = takeUnanswered();
  vi.unstubAllGlobals();
  if (left.length) throw new Error(`Requests the test never answered: ${left.join(', ')}`);
});
