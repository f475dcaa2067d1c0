import { describe, expect, it } from 'vitest';
import { formatMuteEnd } from './muteEnd';

const at = (...parts: [number, number, number, number, number]) => new Date(...parts).getTime();

describe('when a mute ends', () => {
  it.each([
    ['later today', at(2024, 2, 1, 15, 4), '15:04'],
    ['at the start of tomorrow', at(2024, 2, 2, 0, 0), 'tomorrow 00:00'],
    ['tomorrow morning', at(2024, 2, 2, 9, 5), 'tomorrow 09:05'],
    ['further off', at(2024, 2, 14, 9, 5), '14/03 09:05'],
  ])('%s', (_, until, expected) => {
    expect(formatMuteEnd(until, at(2024, 2, 1, 14, 5))).toBe(expected);
  });

  it('counts days on the calendar, not in 24-hour steps', () => {
    expect(formatMuteEnd(at(2025, 0, 1, 0, 30), at(2024, 11, 31, 23, 50))).toBe('tomorrow 00:30');
  });
});
