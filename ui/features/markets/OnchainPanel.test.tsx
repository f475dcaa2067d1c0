import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi } from '../../api';
import { OnchainPanel } from './OnchainPanel';
import { readOnchain } from '../../api/model/markets';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const answer = (btc: object, eth: object, interpretation: object = { bias: 'BULLISH', signals: [] }) => ({
  interpretation,
  btc,
  eth,
});

async function show(body: unknown) {
  vi.spyOn(analyticsApi, 'getOnchain').mockResolvedValue(readOnchain(body));
  const view = render(<OnchainPanel />);
  await screen.findByText('On-Chain Data');
  return view;
}

/** [label, value, inline colour] of every row, box by box. */
const rows = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('.onchain-section'), (box) => [
    box.querySelector('.onchain-section-title')!.textContent,
    ...Array.from(box.querySelectorAll('.onchain-row'), (row) => {
      const [label, value] = row.querySelectorAll('span');
      return [label.textContent, value.textContent, value.style.color];
    }),
  ]);

describe('OnchainPanel states', () => {
  it('shows the bias in its colour, then one chip per signal, and boxes without figures', async () => {
    const { container } = await show(answer({}, {}, { bias: 'BEARISH', signals: ['Fees rising', 7, 'Hash rate ATH'] }));
    const bias = container.querySelector<HTMLElement>('.onchain-bias')!;
    expect(bias.style.color).toBe('var(--red)');
    expect(Array.from(bias.childNodes, (node) => node.textContent)).toEqual([
      'Network Bias: BEARISH',
      'Fees rising',
      'Hash rate ATH',
    ]);
    expect(['Fees rising', 'Hash rate ATH'].map((chip) => screen.getByText(chip).className)).toEqual([
      'onchain-signal-chip',
      'onchain-signal-chip',
    ]);
    // Boxes without figures show their titles alone.
    expect(rows(container)).toEqual([['Bitcoin'], ['Ethereum']]);
  });

  it('draws nothing after the loading text for an answer that is not an object', async () => {
    vi.spyOn(analyticsApi, 'getOnchain').mockResolvedValue(readOnchain('maintenance'));
    const log = vi.spyOn(console, 'error');
    const { container } = render(<OnchainPanel />);
    await waitFor(() => expect(container.innerHTML).toBe(''));
    expect(log).not.toHaveBeenCalled();
  });

  it('copes with an answer that lacks its blocks or mistypes them', async () => {
    const { container } = await show({ interpretation: { signals: 'none' }, btc: [1, 2], eth: null });
    const bias = container.querySelector<HTMLElement>('.onchain-bias')!;
    expect(bias.textContent).toBe('Network Bias: ');
    expect(bias.style.color).toBe('var(--text-muted)');
    expect(rows(container)).toEqual([['Bitcoin'], ['Ethereum']]);
  });
});

describe('OnchainPanel figures', () => {
  it('writes every row in its fixed order with its number form and colour', async () => {
    const { container } = await show(
      answer(
        { fee_medium_sat_vb: 12.5, fee_fast_sat_vb: 31, transactions_24h: 123456, hash_rate_th: 1234.6 },
        { total_eth_burned: 4567890.1234, gas_medium_gwei: 20.5, gas_fast_gwei: 50.4 },
      ),
    );
    expect(rows(container)).toEqual([
      [
        'Bitcoin',
        ['Hash Rate', '1235 TH/s', ''],
        ['Txns 24h', '123,456', ''],
        ['Fast Fee', '31 sat/vB', 'var(--red)'],
        ['Medium Fee', '12.5 sat/vB', ''],
      ],
      [
        'Ethereum',
        // Compared unrounded: 50.4 is above 50 although it reads 50.
        ['Fast Gas', '50 Gwei', 'var(--red)'],
        ['Medium Gas', '21 Gwei', ''],
        ['Total Burned', '4,567,890.123 ETH', ''],
      ],
    ]);
  });

  it.each([
    ['fee_fast_sat_vb', 30, 'Fast Fee', '30 sat/vB', 'var(--green)'],
    ['fee_fast_sat_vb', 30.01, 'Fast Fee', '30.01 sat/vB', 'var(--red)'],
    ['fee_fast_sat_vb', 0.000001, 'Fast Fee', '0.000001 sat/vB', 'var(--green)'],
    ['fee_fast_sat_vb', null, 'Fast Fee', ' sat/vB', 'var(--green)'],
    ['fee_medium_sat_vb', null, 'Medium Fee', ' sat/vB', ''],
    ['fee_medium_sat_vb', '7', 'Medium Fee', ' sat/vB', ''],
    ['gas_fast_gwei', 50, 'Fast Gas', '50 Gwei', 'var(--green)'],
    ['gas_fast_gwei', null, 'Fast Gas', ' Gwei', 'var(--green)'],
    ['total_eth_burned', null, 'Total Burned', ' ETH', ''],
  ])('%s = %j gives the row %s "%s" in %j', async (field, value, label, text, colour) => {
    const block = { [field]: value };
    const { container } = await show(field.startsWith('fee') ? answer(block, {}) : answer({}, block));
    expect(rows(container).flat(1).filter(Array.isArray)).toEqual([[label, text, colour]]);
  });

  it.each([0, null, 'many'])('leaves out hash rate and transactions of %j, keeping the other rows', async (value) => {
    const { container } = await show(answer({ hash_rate_th: value, transactions_24h: value, fee_fast_sat_vb: 5 }, {}));
    expect(rows(container)[0]).toEqual(['Bitcoin', ['Fast Fee', '5 sat/vB', 'var(--green)']]);
  });

  it.each([
    ['BULLISH', 'var(--green)'],
    ['BEARISH', 'var(--red)'],
    ['NEUTRAL', 'var(--text-muted)'],
    ['bullish', 'var(--text-muted)'],
  ])('colours the bias %s with %s and shows no chips for an empty signal list', async (bias, colour) => {
    const { container } = await show(answer({}, {}, { bias, signals: [] }));
    const line = container.querySelector<HTMLElement>('.onchain-bias')!;
    expect(line.style.color).toBe(colour);
    expect(line.textContent).toBe(`Network Bias: ${bias}`);
    expect(line.querySelector('.onchain-signal-chip')).toBeNull();
  });
});
