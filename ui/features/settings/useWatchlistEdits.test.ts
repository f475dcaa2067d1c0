import { describe, expect, it } from 'vitest';
import { edited, type WatchlistEdit } from './useWatchlistEdits';

describe('a watchlist edit', () => {
  it.each<[string[], WatchlistEdit, string[] | undefined]>([
    [['BTC/USDT'], { add: 'XAU/USD' }, ['BTC/USDT', 'XAU/USD']],
    [['BTC/USDT', 'XAU/USD'], { add: 'XAU/USD' }, undefined],
    [[], { add: 'SOL/USDT' }, ['SOL/USDT']],
    [['BTC/USDT', 'ETH/USDT'], { remove: 'BTC/USDT' }, ['ETH/USDT']],
    // every entry equal to the symbol goes
    [['ETH/USDT', 'BTC/USDT', 'ETH/USDT'], { remove: 'ETH/USDT' }, ['BTC/USDT']],
    [['BTC/USDT'], { remove: 'ETH/USDT' }, undefined],
  ])('on %j, %j gives %j', (symbols, edit, next) => {
    expect(edited(symbols, edit)).toEqual(next);
  });
});
