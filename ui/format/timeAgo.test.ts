import { describe, expect, it } from 'vitest';
import { formatFullSignalTime, timeAgo } from './timeAgo';

describe('a signal time in full and how long ago', () => {
  it.each([
    ['2024-03-01T14:05:00', '01/03/2024 14:05'],
    ['2024-12-14T09:05:59', '14/12/2024 09:05'],
    ['yesterday', '—'],
  ])('%s is written %s', (createdAt, text) => {
    expect(formatFullSignalTime(createdAt)).toBe(text);
  });

  const at = new Date(2024, 2, 1, 14, 5).getTime();
  const MIN = 60_000;
  it.each([
    [0, 'just now'],
    [59_999, 'just now'],
    [MIN, '1 min ago'],
    [59 * MIN + 59_999, '59 min ago'],
    [60 * MIN, '1 h ago'],
    [23 * 60 * MIN + 59 * MIN, '23 h ago'],
    [24 * 60 * MIN, '1 day ago'],
    [3 * 24 * 60 * MIN + 5, '3 days ago'],
    // The service's clock a little ahead of ours.
    [-30_000, 'just now'],
    [-5 * MIN, 'in 5 min'],
  ])('%d ms after it: %s', (elapsed, text) => {
    expect(timeAgo('2024-03-01T14:05:00', at + elapsed)).toBe(text);
  });

  it('says nothing for a time it cannot read', () => {
    expect(timeAgo('soon', at)).toBe('—');
  });
});
