import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { RequestError } from '../api/client';
import { deferred } from '../testing/fixtures';
import { ActionFailure } from './ActionFailure';
import { useAction, type Action } from './useAction';

afterEach(cleanup);

function Button({ act: run, probe }: { act: () => Promise<string>; probe: { current?: Action<[], string> } }) {
  const action = useAction(run, { failed: 'Not saved' });
  probe.current = action;
  return (
    <>
      <button disabled={action.busy}>Go</button>
      <ActionFailure message={action.failure} />
    </>
  );
}

describe('useAction', () => {
  it('is busy while the action runs and gives its value', async () => {
    const done = deferred<string>();
    const probe: { current?: Action<[], string> } = {};
    render(<Button act={() => done.promise} probe={probe} />);
    let outcome: Promise<unknown> = Promise.resolve();
    act(() => void (outcome = probe.current!.run()));
    expect(screen.getByRole<HTMLButtonElement>('button').disabled).toBe(true);
    await act(async () => done.resolve('placed'));
    expect(await outcome).toEqual({ ok: true, value: 'placed' });
    expect(screen.getByRole<HTMLButtonElement>('button').disabled).toBe(false);
    expect(screen.getByRole('status').textContent).toBe('');
  });

  it.each([
    ['a refusal with a detail', new RequestError('x', 409, { detail: 'Already open' }), 'Already open'],
    ['an unreachable service', new RequestError('Network Error'), 'Not saved — the service could not be reached.'],
    ['a rejection with no value', undefined, 'Not saved — something went wrong.'],
  ])('after %s: never throws, reports the outcome and says why in its live region', async (_case, failure, shown) => {
    const probe: { current?: Action<[], string> } = {};
    render(<Button act={() => Promise.reject(failure)} probe={probe} />);
    let outcome: unknown;
    await act(async () => void (outcome = await probe.current!.run()));
    expect(outcome).toEqual({ ok: false, error: failure });
    expect(screen.getByRole('status').textContent).toBe(shown);
    expect(screen.getByRole<HTMLButtonElement>('button').disabled).toBe(false);
  });

  it('forgets the failure when it runs again', async () => {
    const again = deferred<string>();
    const send = vi.fn().mockRejectedValueOnce(new RequestError('Network Error')).mockReturnValueOnce(again.promise);
    const probe: { current?: Action<[], string> } = {};
    render(<Button act={send} probe={probe} />);
    await act(async () => void (await probe.current!.run()));
    act(() => void probe.current!.run());
    expect(screen.getByRole('status').textContent).toBe('');
    await act(async () => again.resolve('done'));
    expect(probe.current!.failure).toBeUndefined();
  });
});
