import { describe, expect, it } from 'vitest';
import { makeSignal, signalFrom } from '../testing/fixtures';
import {
  confidenceFloor,
  DEFAULT_RULES,
  readRules,
  symbolList,
  tomorrowFrom,
  wanted,
  type NotificationRules,
} from './notificationRules';

const NOW = new Date(2024, 2, 1, 14, 5).getTime();
const rules = (fields: Partial<NotificationRules>): NotificationRules => ({ ...DEFAULT_RULES, ...fields });
const signal = (fields: Record<string, unknown>) => signalFrom({ ...makeSignal(1), ...fields });

describe('which signals notify', () => {
  it.each<[string, Partial<NotificationRules>, Record<string, unknown>, boolean]>([
    // The defaults notify exactly as before there were rules, whatever the signal holds.
    ['defaults: a usual signal', {}, {}, true],
    ['defaults: every field mistyped', {}, { confidence: 'high', signal_type: 7, symbol: null }, true],
    ['minimum 80: 0.82', { minConfidence: 80 }, { confidence: 0.82 }, true],
    ['minimum 80: 0.795, shown as 80 %', { minConfidence: 80 }, { confidence: 0.795 }, true],
    ['minimum 80: 0.794, shown as 79 %', { minConfidence: 80 }, { confidence: 0.794 }, false],
    ['minimum 80: no readable confidence', { minConfidence: 80 }, { confidence: '0.9' }, false],
    ['LONG only: a LONG', { directions: ['LONG'] }, { signal_type: 'LONG' }, true],
    ['LONG only: a SHORT', { directions: ['LONG'] }, { signal_type: 'SHORT' }, false],
    ['LONG only: a type no direction names', { directions: ['LONG'] }, { signal_type: 'BUY' }, false],
    ['no direction at all', { directions: [] }, { signal_type: 'LONG' }, false],
    ['chosen: a listed symbol', { scope: 'chosen', chosen: ['ETH/USDT'] }, { symbol: 'ETH/USDT' }, true],
    ['chosen: listed, sent in lower case', { scope: 'chosen', chosen: ['ETH/USDT'] }, { symbol: ' eth/usdt' }, true],
    ['chosen: another symbol', { scope: 'chosen', chosen: ['ETH/USDT'] }, { symbol: 'BTC/USDT' }, false],
    ['chosen: none listed', { scope: 'chosen', chosen: [] }, { symbol: 'BTC/USDT' }, false],
    ['chosen list kept while all symbols notify', { scope: 'all', chosen: ['ETH/USDT'] }, {}, true],
    ['watchlist not known yet', { scope: 'watchlist' }, { symbol: 'XAU/USD' }, true],
    ['watchlist: held', { scope: 'watchlist', watchlist: ['XAU/USD'] }, { symbol: 'XAU/USD' }, true],
    ['watchlist: not held', { scope: 'watchlist', watchlist: ['XAU/USD'] }, { symbol: 'BTC/USDT' }, false],
    ['watchlist: empty', { scope: 'watchlist', watchlist: [] }, { symbol: 'BTC/USDT' }, false],
    ['muted for a minute more', { mutedUntil: NOW + 60_000 }, {}, false],
    ['a mute that has just ended', { mutedUntil: NOW }, {}, true],
    [
      'every rule met at once',
      { minConfidence: 90, directions: ['SHORT'], scope: 'chosen', chosen: ['SOL/USDT'], mutedUntil: NOW - 1 },
      { confidence: 0.9, signal_type: 'SHORT', symbol: 'SOL/USDT' },
      true,
    ],
  ])('%s', (_, set, fields, expected) => {
    expect(wanted(rules(set), signal(fields), NOW)).toBe(expected);
  });
});

describe('rules as stored', () => {
  it.each<[string, unknown, NotificationRules]>([
    ['nothing', null, DEFAULT_RULES],
    ['not an object', 'muted', DEFAULT_RULES],
    [
      'every field mistyped',
      { minConfidence: '90', scope: 'some', chosen: 'BTC/USDT', directions: 'LONG', mutedUntil: 'soon', watchlist: 3 },
      DEFAULT_RULES,
    ],
    [
      'values out of range or unknown',
      {
        minConfidence: 250,
        directions: ['SHORT', 'UP', 'LONG'],
        chosen: [' eth/usdt ', 4, ''],
        watchlist: ['xau/usd'],
      },
      rules({ minConfidence: 100, directions: ['LONG', 'SHORT'], chosen: ['ETH/USDT'], watchlist: ['XAU/USD'] }),
    ],
    [
      'a whole set',
      { minConfidence: 75, scope: 'watchlist', chosen: [], directions: [], mutedUntil: NOW },
      rules({ minConfidence: 75, scope: 'watchlist', directions: [], mutedUntil: NOW }),
    ],
  ])('%s', (_, stored, expected) => {
    expect(readRules(stored)).toEqual(expected);
  });
});

describe('what the settings read from their fields', () => {
  it.each([
    ['BTC/USDT, eth/usdt', ['BTC/USDT', 'ETH/USDT']],
    ['  xau/usd;BTC/USDT  xau/usd ,, ', ['XAU/USD', 'BTC/USDT']],
    ['', []],
  ])('symbols typed as %j', (text, expected) => {
    expect(symbolList(text)).toEqual(expected);
  });

  it.each([
    ['80', 80],
    ['79.6', 80],
    ['-5', 0],
    ['120', 100],
    ['', 0],
    ['abc', 0],
  ])('a minimum confidence typed as %j', (text, expected) => {
    expect(confidenceFloor(text)).toBe(expected);
  });

  it.each([
    [new Date(2024, 2, 1, 14, 5), new Date(2024, 2, 2)],
    [new Date(2024, 2, 1, 0, 0), new Date(2024, 2, 2)],
    [new Date(2024, 11, 31, 23, 59), new Date(2025, 0, 1)],
  ])('muting at %s lasts until %s', (now, until) => {
    expect(tomorrowFrom(now.getTime())).toBe(until.getTime());
  });
});
