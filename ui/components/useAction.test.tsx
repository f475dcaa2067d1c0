import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { deferred } from '../testing/fixtures';
import { useAction, type Action, type FailurePolicy } from './useAction';

afterEach(cleanup);

function Button({
  act: run,
  policy,
  probe,
}: {
  act: () => Promise<string>;
  policy: FailurePolicy;
  probe: { current?: Action<[], string> };
}) {
  const action = useAction(run, policy);
  probe.current = action;
  return (
    <>
      <button disabled={action.busy}>Go</button>
      {action.error !== undefined && <p role="alert">{String(action.error)}</p>}
    </>
  );
}

describe('useAction', () => {
  it('is busy while the action runs and gives its value', async () => {
    const done = deferred<string>();
    const probe: { current?: Action<[], string> } = {};
    render(<Button act={() => done.promise} policy="show" probe={probe} />);
    let outcome: Promise<unknown> = Promise.resolve();
    act(() => void (outcome = probe.current!.run()));
    expect(screen.getByRole<HTMLButtonElement>('button').disabled).toBe(true);
    await act(async () => done.resolve('placed'));
    expect(await outcome).toEqual({ ok: true, value: 'placed' });
    expect(screen.getByRole<HTMLButtonElement>('button').disabled).toBe(false);
  });

  it.each([
    ['show', 'Error: refused'],
    ['ignore', null],
  ] as const)('on failure with policy %s: never throws, reports the outcome, shows %s', async (policy, shown) => {
    const probe: { current?: Action<[], string> } = {};
    const failure = new Error('refused');
    render(<Button act={() => Promise.reject(failure)} policy={policy} probe={probe} />);
    let outcome: unknown;
    await act(async () => void (outcome = await probe.current!.run()));
    expect(outcome).toEqual({ ok: false, error: failure });
    expect(screen.queryByRole('alert')?.textContent ?? null).toBe(shown);
    expect(screen.getByRole<HTMLButtonElement>('button').disabled).toBe(false);
  });
});
