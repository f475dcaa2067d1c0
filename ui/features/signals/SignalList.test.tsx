import { act, cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { RequestError, signalsApi } from '../../api';
import { Executions } from './executions';
import { SignalList } from './SignalList';
import { deferred, makeSignal, signalFrom } from '../../testing/fixtures';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const cards = (container: HTMLElement) => Array.from(container.querySelectorAll<HTMLElement>('.signal-item'));

describe('SignalList cards', () => {
  it('shows only the waiting note for no signals', () => {
    const { container } = render(<SignalList signals={[]} />);
    expect(screen.getByText('No signals yet. Waiting for analysis...').closest('.empty-state')).not.toBeNull();
    expect(cards(container)).toEqual([]);
  });

  it('shows the first 15 of 20 signals in input order', () => {
    const signals = Array.from({ length: 20 }, (_, i) => makeSignal(i, { symbol: `S${i}/USDT` }));
    const { container } = render(<SignalList signals={signals} />);
    const symbols = cards(container).map((card) => card.querySelector('.signal-symbol')!.textContent);
    expect(symbols).toEqual(signals.slice(0, 15).map((s) => s.symbol));
  });

  it('writes the header, levels by the price rule, time and reasoning', () => {
    const signal = makeSignal(1, {
      symbol: 'EUR/USD',
      timeframe: '4h',
      confidence: 0.876,
      entry_price: 1.23456789,
      stop_loss: 0,
      take_profit_1: undefined,
      take_profit_2: 10,
      take_profit_3: 65000.5,
      created_at: '2024-12-14T09:05:00',
      reasoning: 'Trend continuation on higher timeframes',
    });
    const { container } = render(<SignalList signals={[signal]} />);
    const card = cards(container)[0];
    expect(card.className).toBe('signal-item long');
    expect(['LONG', 'EUR/USD', '4h', '88%'].map((text) => within(card).getByText(text).className)).toEqual([
      'signal-badge long',
      'signal-symbol',
      'signal-timeframe',
      'signal-confidence',
    ]);
    const levels = Array.from(card.querySelectorAll('.signal-levels > span')).map((item) => [
      item.className,
      item.textContent,
    ]);
    expect(levels).toEqual([
      ['', 'Entry: 1.23457'],
      ['sl', 'SL: —'],
      ['tp', 'TP1: —'],
      ['tp', 'TP2: 10.00'],
      ['tp', 'TP3: 65000.50'],
    ]);
    within(card).getByText('14/12 09:05');
    within(card).getByText('Trend continuation on higher timeframes');
  });

  it.each([
    ['LONG', 'signal-item long'],
    ['SHORT', 'signal-item short'],
    ['NEUTRAL', 'signal-item neutral'],
  ])('gives a %s card the class %s and shows the type as sent', (type, cardClass) => {
    const { container } = render(<SignalList signals={[makeSignal(1, { signal_type: type })]} />);
    expect(cards(container)[0].className).toBe(cardClass);
    expect(screen.getByText(type).className).toBe(cardClass.replace('signal-item', 'signal-badge'));
  });

  it('shows "Executed" instead of the button for an executed signal, and no empty reasoning', () => {
    const { container } = render(
      <SignalList
        signals={[makeSignal(1, { is_executed: true, reasoning: '' }), makeSignal(2, { reasoning: undefined })]}
      />,
    );
    const [executed, open] = cards(container);
    within(executed).getByText('Executed');
    expect(within(executed).queryByRole('button')).toBeNull();
    within(open).getByRole('button', { name: 'Execute' });
    expect(container.querySelector('.signal-reasoning')).toBeNull();
  });

  it('copes with a record that lacks or mistypes its fields', () => {
    const broken = signalFrom({ id: 3, signal_type: 7, symbol: null, confidence: 'high', created_at: 'yesterday' });
    const { container } = render(<SignalList signals={[broken, signalFrom({ symbol: 'X' })]} />);
    const [first, noId] = cards(container);
    expect(first.className).toBe('signal-item');
    expect(first.querySelector('.signal-confidence')!.textContent).toBe('—');
    expect(first.querySelector('.signal-time')!.textContent).toBe('—');
    // Without an id the signal cannot be executed.
    expect((within(noId).getByRole('button') as HTMLButtonElement).disabled).toBe(true);
  });
});

describe('SignalList execute', () => {
  it('marks the card busy, then reports the id and shows it executed: it cannot be sent again', async () => {
    const request = deferred<void>();
    const execute = vi.spyOn(signalsApi, 'executeSignal').mockReturnValue(request.promise);
    const onSignalExecuted = vi.fn();
    const { container } = render(<SignalList signals={[makeSignal(7)]} onSignalExecuted={onSignalExecuted} />);
    await userEvent.click(screen.getByRole('button', { name: 'Execute' }));

    expect(execute).toHaveBeenCalledWith(7);
    const busy = screen.getByRole('button', { name: 'Executing...' }) as HTMLButtonElement;
    expect(busy.disabled).toBe(true);

    await act(async () => request.resolve());
    expect(onSignalExecuted).toHaveBeenCalledWith(7);
    // Until the caller marks the record, the list knows it went through.
    within(cards(container)[0]).getByText('Executed');
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('keeps each card and button with its own signal when a newer one arrives', async () => {
    const execute = vi.spyOn(signalsApi, 'executeSignal').mockResolvedValue();
    const { container, rerender } = render(<SignalList signals={[makeSignal(1), makeSignal(2)]} />);
    const aimedAt = cards(container)[1];

    rerender(<SignalList signals={[makeSignal(3), makeSignal(1), makeSignal('2')]} />);
    expect(cards(container)[2]).toBe(aimedAt);
    await userEvent.click(within(aimedAt).getByRole('button'));
    expect(execute).toHaveBeenCalledWith('2');
  });

  it('asks to hold the cards while the pointer or the keyboard focus is on them, and lets go when both leave or the list goes', async () => {
    const onHold = vi.fn();
    const { container, unmount } = render(
      <>
        <SignalList signals={[makeSignal(1)]} onHold={onHold} />
        <button type="button">Elsewhere</button>
      </>,
    );
    const user = userEvent.setup();
    await user.hover(cards(container)[0]);
    await user.unhover(cards(container)[0]);
    expect(onHold.mock.calls).toEqual([[true], [false]]);

    await user.tab();
    expect(document.activeElement?.textContent).toBe('Execute');
    // The pointer passing over and away leaves the list held for the focus.
    await user.hover(cards(container)[0]);
    await user.unhover(cards(container)[0]);
    expect(onHold.mock.calls.slice(2)).toEqual([[true]]);
    await user.tab();
    expect(onHold.mock.calls.slice(2)).toEqual([[true], [false]]);

    await user.hover(cards(container)[0]);
    unmount();
    expect(onHold.mock.calls.slice(4)).toEqual([[true], [false]]);
  });

  it('logs a failure with "Execute failed:", says it on the card and returns the button to "Execute"', async () => {
    const failure = new RequestError('Request failed with status code 500', 500);
    vi.spyOn(signalsApi, 'executeSignal').mockRejectedValue(failure);
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const onSignalExecuted = vi.fn();
    render(<SignalList signals={[makeSignal('a1')]} onSignalExecuted={onSignalExecuted} />);
    await userEvent.click(screen.getByRole('button', { name: 'Execute' }));

    expect(log).toHaveBeenCalledWith('Execute failed:', failure);
    expect(onSignalExecuted).not.toHaveBeenCalled();
    expect((screen.getByRole('button', { name: 'Execute' }) as HTMLButtonElement).disabled).toBe(false);
    expect(screen.getByRole('status').textContent).toBe('Not executed — the service failed (error 500).');
  });

  it('keeps each card busy until its own request ends, whatever ends before it', async () => {
    const [first, second] = [deferred<void>(), deferred<void>()];
    const execute = vi
      .spyOn(signalsApi, 'executeSignal')
      .mockReturnValueOnce(first.promise)
      .mockReturnValueOnce(second.promise);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = render(<SignalList signals={[makeSignal(1), makeSignal(2), makeSignal(3)]} />);
    const footers = () => cards(container).map((card) => card.querySelector('.signal-footer')!.lastChild!.textContent);
    const [one, two] = cards(container);
    await userEvent.click(within(one).getByRole('button'));
    await userEvent.click(within(two).getByRole('button'));
    expect(footers()).toEqual(['Executing...', 'Executing...', 'Execute']);

    await act(async () => second.resolve());
    expect(footers()).toEqual(['Executing...', 'Executed', 'Execute']);
    await userEvent.click(within(one).getByRole('button'));
    await act(async () => first.reject(new RequestError('Network Error')));
    expect(footers()).toEqual(['Execute', 'Executed', 'Execute']);
    expect(execute.mock.calls).toEqual([[1], [2]]);
  });

  it('shares what is out and what went through with another list of the same sign-in', async () => {
    const request = deferred<void>();
    const execute = vi.spyOn(signalsApi, 'executeSignal').mockReturnValue(request.promise);
    const executions = new Executions();
    const signals = [makeSignal(1), makeSignal(2)];
    const first = render(<SignalList signals={signals} executions={executions} />);
    await userEvent.click(within(cards(first.container)[0]).getByRole('button'));
    // The page changes while the request is out: the other page's list shows it busy.
    first.unmount();

    const { container } = render(<SignalList signals={signals} executions={executions} />);
    const button = within(cards(container)[0]).getByRole('button') as HTMLButtonElement;
    expect([button.textContent, button.disabled]).toEqual(['Executing...', true]);
    await act(async () => request.resolve());
    within(cards(container)[0]).getByText('Executed');
    expect(execute).toHaveBeenCalledTimes(1);
  });
});

describe('SignalList opening a signal', () => {
  it('opens the signal of a card clicked, or focused and Enter pressed, but not for its button', async () => {
    vi.spyOn(signalsApi, 'executeSignal').mockResolvedValue();
    const onOpen = vi.fn();
    const signals = [makeSignal(1), makeSignal(2)];
    const { container } = render(<SignalList signals={signals} onOpen={onOpen} openKey="2" />);
    const [first, second] = cards(container);
    const user = userEvent.setup();

    await user.click(within(first).getByText('Breakout above resistance'));
    await user.click(within(first).getByRole('button', { name: 'Execute' }));
    second.focus();
    await user.keyboard('{Enter}');
    expect(onOpen.mock.calls).toEqual([[signals[0]], [signals[1]]]);
    expect([first.getAttribute('aria-current'), second.getAttribute('aria-current')]).toEqual([null, 'true']);
    expect(second.className).toBe('signal-item long signal-open');
  });

  it('leaves cards that open nothing out of the tab order', () => {
    const { container } = render(<SignalList signals={[makeSignal(1)]} />);
    expect(cards(container)[0].hasAttribute('tabindex')).toBe(false);
  });

  it('shows as many cards as asked, and marks the one pointed out', () => {
    const signals = Array.from({ length: 40 }, (_, i) => makeSignal(i));
    const { container } = render(<SignalList signals={signals} limit={30} flashKey="29" />);
    expect(cards(container)).toHaveLength(30);
    expect(Array.from(container.querySelectorAll('.signal-flash'))).toEqual([cards(container)[29]]);
  });
});

describe('SignalList gap note', () => {
  it('says some signals may be missing above the cards, until dismissed', async () => {
    const onDismiss = vi.fn();
    const { container, rerender } = render(<SignalList signals={[makeSignal(1)]} gap={{ onDismiss }} />);
    const note = screen.getByText(/^Some signals from the connection gap/);
    expect(note.getAttribute('role')).toBe('status');
    expect(note.textContent).toBe('Some signals from the connection gap may be missing.Dismiss');
    expect(note.nextElementSibling).toBe(container.querySelector('.signals-list'));
    await userEvent.click(screen.getByRole('button', { name: 'Dismiss' }));
    expect(onDismiss).toHaveBeenCalledTimes(1);

    rerender(<SignalList signals={[makeSignal(1)]} />);
    expect(screen.queryByText(/^Some signals from the connection gap/)).toBeNull();
  });
});
