import { useEffect, useState } from 'react';

export type Requested = { state: 'loading' } | { state: 'done'; answer: unknown } | { state: 'failed'; error: unknown };

/** Sends `request` once when the view is first shown; an answer after the view is gone is dropped. */
export function useMountRequest(request: () => Promise<unknown>): Requested {
  const [requested, setRequested] = useState<Requested>({ state: 'loading' });
  useEffect(() => {
    let shown = true;
    request().then(
      (answer) => shown && setRequested({ state: 'done', answer }),
      (error: unknown) => shown && setRequested({ state: 'failed', error }),
    );
    return () => {
      shown = false;
    };
    // Once per mount: each visit to the page loads again.
  }, []);
  return requested;
}
