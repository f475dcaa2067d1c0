import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../testing/fixtures';
import { PanelState } from './PanelState';
import { useRequest, type Request } from './useRequest';

afterEach(cleanup);

type Probe = { current?: Request<string[]> };

function Shown({ load, requestKey, probe }: { load: () => Promise<string[]>; requestKey?: unknown; probe: Probe }) {
  const request = useRequest(load, { isEmpty: (list) => list.length === 0, key: requestKey });
  probe.current = request;
  return (
    <PanelState state={request.state} loading="Loading..." empty="Nothing yet" failed={<p>Failed</p>}>
      {(list) => <p>{list.join(', ')}</p>}
    </PanelState>
  );
}

describe('useRequest with PanelState', () => {
  it.each([
    ['an answer', () => Promise.resolve(['BTC', 'ETH']), 'BTC, ETH'],
    ['an empty answer', () => Promise.resolve([]), 'Nothing yet'],
    ['a failure', () => Promise.reject(new Error('down')), 'Failed'],
  ])('shows the loading line, then the state for %s', async (_, load, shown) => {
    render(<Shown load={load} probe={{}} />);
    screen.getByText('Loading...');
    await act(async () => {});
    screen.getByText(shown);
  });

  it('keeps only the newest answer when an older one arrives last', async () => {
    const first = deferred<string[]>();
    const second = deferred<string[]>();
    const load = vi.fn().mockReturnValueOnce(first.promise).mockReturnValueOnce(second.promise);
    const probe: Probe = {};
    render(<Shown load={load} probe={probe} />);
    act(() => void probe.current!.reload());
    await act(async () => second.resolve(['new']));
    await act(async () => first.resolve(['old']));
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
