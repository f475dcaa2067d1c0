import { describe, expect, it } from 'vitest';
import { makeSignal } from '../../testing/fixtures';
import { isOffered, paperOffers, PAPER_OFFERS } from './offers';

describe('signal offers', () => {
  it('offers every signal type but "NEUTRAL", and five of them at most', () => {
    expect(PAPER_OFFERS).toBe(5);
    expect(
      ['LONG', 'SHORT', 'FLAT', 'NEUTRAL', 'neutral', undefined].map((t) =>
        isOffered(makeSignal(1, { signal_type: t })),
      ),
    ).toEqual([true, true, true, false, true, true]);
  });

  it('takes the first directional signals in list order', () => {
    const types = ['NEUTRAL', 'LONG', 'SHORT', 'NEUTRAL', 'LONG', 'FLAT', 'SHORT', 'LONG'];
    const offers = paperOffers(types.map((signal_type, i) => makeSignal(i, { signal_type })));
    expect(offers.map((o) => o.id)).toEqual([1, 2, 4, 5, 6]);
  });
});
