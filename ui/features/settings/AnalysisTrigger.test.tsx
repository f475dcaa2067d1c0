import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RequestError, signalsApi } from '../../api';
import { readAnalysisRun, type AnalysisRun } from '../../api/model/account';
import { AnalysisTrigger } from './AnalysisTrigger';
import { deferred } from '../../testing/fixtures';

beforeEach(() => vi.useFakeTimers());

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const button = () => screen.getByRole('button') as HTMLButtonElement;
/** The line stating how the last run went. */
const resultLine = () => screen.queryByText(/^[✓✗] /, { normalizer: (text) => text });

/** The answer as it comes off the wire, read as the service method reads it. */
async function pressWith(answer: Promise<unknown>) {
  const triggerNow = vi.spyOn(signalsApi, 'triggerNow').mockReturnValue(answer.then(readAnalysisRun));
  const onRefreshData = vi.fn();
  const view = render(<AnalysisTrigger onRefreshData={onRefreshData} />);
  fireEvent.click(button());
  await act(async () => {});
  return { ...view, triggerNow, onRefreshData };
}

describe('AnalysisTrigger', () => {
  it('is busy while the run goes, and clears the last result when pressed again', async () => {
    const request = deferred<AnalysisRun>();
    const { triggerNow } = await pressWith(Promise.resolve({ message: 'first', signals_generated: 0 }));
    expect(resultLine()!.textContent).toBe('✓ first');

    triggerNow.mockReturnValue(request.promise);
    fireEvent.click(button());
    expect(triggerNow).toHaveBeenLastCalledWith();
    expect(button().disabled).toBe(true);
    expect(button().textContent).toBe(' Analyzing markets...');
    expect(button().querySelector('.spinner-sm')).not.toBeNull();
    expect(resultLine()).toBeNull();

    await act(async () => request.resolve(readAnalysisRun({ message: 'second' })));
    expect(button().disabled).toBe(false);
    expect(button().textContent).toBe('⚡ Generate Signals Now');
  });

  it('reloads the shared data once, one second after a run that produced signals', async () => {
    const { onRefreshData } = await pressWith(
      Promise.resolve({ message: 'Analysis complete: 3 signals', signals_generated: 3 }),
    );
    const line = resultLine()!;
    expect([line.className, line.textContent]).toEqual(['trigger-msg ok', '✓ Analysis complete: 3 signals']);

    act(() => vi.advanceTimersByTime(999));
    expect(onRefreshData).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onRefreshData).toHaveBeenCalledTimes(1);
    expect(onRefreshData).toHaveBeenCalledWith();
  });

  it('still reloads when the page is gone before the second is up', async () => {
    const { unmount, onRefreshData } = await pressWith(Promise.resolve({ message: 'ok', signals_generated: 1 }));
    unmount();
    act(() => vi.advanceTimersByTime(1000));
    expect(onRefreshData).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['0 signals', { message: 'Nothing new', signals_generated: 0 }, '✓ Nothing new'],
    ['a negative count', { message: 'odd', signals_generated: -2 }, '✓ odd'],
    ['a count as text', { message: 'odd', signals_generated: '3' }, '✓ odd'],
    ['an answer without fields', {}, '✓ '],
    ['an answer that is not an object', 'done', '✓ '],
  ])('reloads nothing after %s', async (_case, answer, text) => {
    const { onRefreshData } = await pressWith(Promise.resolve(answer));
    expect(resultLine()!.textContent).toBe(text);
    act(() => vi.advanceTimersByTime(5000));
    expect(onRefreshData).not.toHaveBeenCalled();
  });

  it.each([
    [
      'the service detail',
      new RequestError('Request failed with status code 429', 429, { detail: 'Too many runs' }),
      '✗ Too many runs',
    ],
    [
      'the fixed text without a detail',
      new RequestError('Request failed with status code 500', 500, { error: 'x' }),
      '✗ Error triggering analysis — the service failed (error 500).',
    ],
    [
      'the fixed text after a time-out',
      new RequestError('timeout of 15000ms exceeded', undefined, undefined, true),
      '✗ Error triggering analysis — the service did not answer in time.',
    ],
  ])('shows %s in red when the run fails', async (_case, failure, text) => {
    const { onRefreshData } = await pressWith(Promise.reject(failure));
    const line = resultLine()!;
    expect([line.className, line.textContent]).toEqual(['trigger-msg err', text]);
    expect(button().disabled).toBe(false);
    act(() => vi.advanceTimersByTime(5000));
    expect(onRefreshData).not.toHaveBeenCalled();
  });
});
