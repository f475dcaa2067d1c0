import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RequestError } from '../api/client';
import { recall, remember } from '../api/lastKnown';
import { deferred } from '../testing/fixtures';
import { PanelState } from './PanelState';
import { answered, useRequest, type Answer, type Request, type RequestState } from './useRequest';

afterEach(cleanup);

const EARLIER = new Date(2024, 2, 1, 5, 47);
const NOW = new Date(2024, 2, 1, 6, 30);
const DOWN = new RequestError('Network Error');

describe('the request state after an answer', () => {
  const loaded: RequestState<string[]> = { kind: 'loaded', data: ['BTC'], asOf: EARLIER };
  const empty: RequestState<string[]> = { kind: 'empty', asOf: EARLIER };
  it.each<[string, RequestState<string[]>, Answer<string[]>, RequestState<string[]>]>([
    ['a first answer', { kind: 'loading' }, { ok: true, data: ['BTC'], empty: false }, { ...loaded, asOf: NOW }],
    ['an empty first answer', { kind: 'loading' }, { ok: true, data: [], empty: true }, { kind: 'empty', asOf: NOW }],
    ['a failed first load', { kind: 'loading' }, { ok: false, error: DOWN }, { kind: 'failed', error: DOWN }],
    [
      'a failed retry',
      { kind: 'failed', error: 'before' },
      { ok: false, error: DOWN },
      { kind: 'failed', error: DOWN },
    ],
    [
      'a retry that succeeds',
      { kind: 'failed', error: DOWN },
      { ok: true, data: ['BTC'], empty: false },
      { ...loaded, asOf: NOW },
    ],
    ['a failed reload of data', loaded, { ok: false, error: DOWN }, { ...loaded, refreshError: DOWN }],
    ['a failed reload of an empty answer', empty, { ok: false, error: DOWN }, { ...empty, refreshError: DOWN }],
    [
      'a reload that succeeds again',
      { ...loaded, refreshError: DOWN },
      { ok: true, data: ['ETH'], empty: false },
      { kind: 'loaded', data: ['ETH'], asOf: NOW },
    ],
    // Data that no answer brought (a view's starting value) is no data to keep.
    [
      'a failed load over data no answer brought',
      { kind: 'loaded', data: [] },
      { ok: false, error: DOWN },
      { kind: 'failed', error: DOWN },
    ],
  ])('%s', (_case, previous, answer, next) => {
    expect(answered(previous, answer, NOW)).toEqual(next);
  });
});

type Probe = { current?: Request<string[]> };

function Shown({
  load,
  requestKey,
  probe,
  remember,
}: {
  load: () => Promise<string[]>;
  requestKey?: unknown;
  probe: Probe;
  remember?: string;
}) {
  const request = useRequest(load, { isEmpty: (list) => list.length === 0, key: requestKey, remember });
  probe.current = request;
  return (
    <PanelState request={request} loading="Loading..." empty="Nothing yet" frame={(line) => <section>{line}</section>}>
      {(list) => <p>{list.join(', ')}</p>}
    </PanelState>
  );
}

describe('useRequest with PanelState', () => {
  it.each([
    ['an answer', () => Promise.resolve(['BTC', 'ETH']), 'BTC, ETH', false],
    ['an empty answer', () => Promise.resolve([]), 'Nothing yet', false],
    ['a failure', () => Promise.reject(DOWN), "Couldn't load — the service could not be reached.", true],
    ['a refusal with a detail', () => Promise.reject(new RequestError('x', 503, { detail: 'Busy' })), 'Busy', true],
  ])('shows the loading line, then the state for %s', async (_, load, shown, failed) => {
    const { container } = render(<Shown load={load} probe={{}} />);
    screen.getByText('Loading...');
    await act(async () => {});
    screen.getByText(shown);
    // Only a failure offers to try again, inside the panel's frame.
    expect(container.querySelectorAll('section .retry-btn')).toHaveLength(failed ? 1 : 0);
  });

  it('after a failed first load tries again on Retry, keeping the line until the answer', async () => {
    const retry = deferred<string[]>();
    const load = vi.fn().mockRejectedValueOnce(DOWN).mockReturnValueOnce(retry.promise);
    render(<Shown load={load} probe={{}} />);
    await act(async () => {});
    fireEvent.click(screen.getByRole('button', { name: 'Retry' }));
    screen.getByRole('button', { name: 'Retrying...' });
    screen.getByText("Couldn't load — the service could not be reached.");
    await act(async () => retry.resolve(['BTC']));
    screen.getByText('BTC');
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('keeps the data after a failed reload, says from when it is, and clears that on the next answer', async () => {
    vi.useFakeTimers({ now: EARLIER, toFake: ['Date'] });
    try {
      const load = vi
        .fn()
        .mockResolvedValueOnce(['BTC'])
        .mockRejectedValueOnce(DOWN)
        .mockResolvedValueOnce(['BTC', 'SOL']);
      const probe: Probe = {};
      render(<Shown load={load} probe={probe} />);
      await act(async () => {});
      vi.setSystemTime(NOW);
      await act(() => probe.current!.reload());
      screen.getByText('BTC');
      screen.getByText("as of 05:47 — couldn't refresh");
      await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Retry' })));
      screen.getByText('BTC, SOL');
      expect(screen.queryByText(/couldn't refresh/)).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it('keeps only the newest answer when an older one arrives last', async () => {
    const first = deferred<string[]>();
    const second = deferred<string[]>();
    const load = vi.fn().mockReturnValueOnce(first.promise).mockReturnValueOnce(second.promise);
    const probe: Probe = {};
    render(<Shown load={load} probe={probe} />);
    act(() => void probe.current!.reload());
    await act(async () => second.resolve(['new']));
    await act(async () => first.reject(DOWN));
    screen.getByText('new');
  });

  it('keeps what is shown while reloading, and loads again from the start when the key changes', async () => {
    const later = deferred<string[]>();
    const load = vi.fn().mockResolvedValueOnce(['one']).mockReturnValueOnce(later.promise).mockResolvedValue(['two']);
    const probe: Probe = {};
    const { rerender } = render(<Shown load={load} requestKey="a" probe={probe} />);
    await act(async () => {});
    act(() => void probe.current!.reload());
    screen.getByText('one');
    await act(async () => later.resolve(['reloaded']));
    screen.getByText('reloaded');

    rerender(<Shown load={load} requestKey="b" probe={probe} />);
    screen.getByText('Loading...');
    await act(async () => {});
    screen.getByText('two');
    expect(load).toHaveBeenCalledTimes(3);
  });
});

describe('useRequest remembering its answers', () => {
  beforeEach(() => {
    vi.useFakeTimers({ now: NOW, toFake: ['Date'] });
    localStorage.clear();
    localStorage.setItem('access_token', 'token-1');
    localStorage.setItem('user_id', '42');
  });
  afterEach(() => vi.useRealTimers());

  it.each([
    ['an answer', ['BTC'], 'BTC'],
    ['an empty answer', [], 'Nothing yet'],
  ])('starts from %s the last run kept, says from when, and keeps the next answer instead', async (_, kept, shown) => {
    remember('ticker', kept, EARLIER);
    const answer = deferred<string[]>();
    render(<Shown load={() => answer.promise} probe={{}} remember="ticker" />);
    screen.getByText(shown);
    screen.getByText('as of 05:47');
    expect(screen.queryByText('Loading...')).toBeNull();

    await act(async () => answer.resolve(['ETH']));
    screen.getByText('ETH');
    expect(screen.queryByText('as of 05:47')).toBeNull();
    expect(recall('ticker')).toEqual({ data: ['ETH'], savedAt: NOW });
  });

  it('keeps what the last run kept when the first load fails, saying it could not refresh', async () => {
    remember('ticker', ['BTC'], EARLIER);
    const load = vi.fn().mockRejectedValueOnce(DOWN).mockResolvedValueOnce(['ETH']);
    render(<Shown load={load} probe={{}} remember="ticker" />);
    await act(async () => {});
    screen.getByText('BTC');
    screen.getByText("as of 05:47 — couldn't refresh");
    expect(screen.queryByText(/Couldn't load/)).toBeNull();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Retry' })));
    screen.getByText('ETH');
  });

  it('keeps nothing for a view that does not ask to', async () => {
    render(<Shown load={() => Promise.resolve(['BTC'])} probe={{}} />);
    await act(async () => {});
    expect(Object.keys(localStorage).sort()).toEqual(['access_token', 'user_id']);
  });
});
