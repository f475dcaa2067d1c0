import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { formatDayHeader, formatLocalDateTime, formatSignalTime, formatTimeOfDay, parseServiceTime } from './date';

// Node applies a TZ change at run time; each zone gives local-time readings of its own.
function inTimeZone(zone: string) {
  const original = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = zone;
  });
  afterAll(() => {
    // Assigning undefined would store the text "undefined".
    if (original === undefined) delete process.env.TZ;
    else process.env.TZ = original;
  });
}

describe.each([
  ['UTC', '01/03 14:05'],
  ['America/New_York', '01/03 09:05'],
  ['Asia/Kolkata', '01/03 19:35'],
])('in time zone %s', (zone, zuluShown) => {
  inTimeZone(zone);

  it('reads a time without offset as local time', () => {
    const date = parseServiceTime('2024-03-01T14:05:00');
    expect([date?.getFullYear(), date?.getMonth(), date?.getDate(), date?.getHours(), date?.getMinutes()]).toEqual([
      2024, 2, 1, 14, 5,
    ]);
    expect(formatSignalTime('2024-03-01T14:05:00')).toBe('01/03 14:05');
  });

  it('reads "Z" and offsets as that instant and shows it in local time', () => {
    expect(parseServiceTime('2024-03-01T14:05:00Z')?.getTime()).toBe(Date.UTC(2024, 2, 1, 14, 5));
    expect(parseServiceTime('2024-03-01T16:05:00+02:00')?.getTime()).toBe(Date.UTC(2024, 2, 1, 14, 5));
    expect(parseServiceTime('2024-03-01T08:35:00-0530')?.getTime()).toBe(Date.UTC(2024, 2, 1, 14, 5));
    expect(formatSignalTime('2024-03-01T14:05:00Z')).toBe(zuluShown);
  });
});

describe('service time', () => {
  it.each([
    ['2024-03-01T14:05:00.123456Z', Date.UTC(2024, 2, 1, 14, 5, 0, 123)],
    ['2024-03-01T14:05:07.5Z', Date.UTC(2024, 2, 1, 14, 5, 7, 500)],
    ['2024-03-01 14:05Z', Date.UTC(2024, 2, 1, 14, 5)],
    ['2024-03-01T14:05:00z', Date.UTC(2024, 2, 1, 14, 5)],
  ])('%s is read to the millisecond', (text, instant) => {
    expect(parseServiceTime(text)?.getTime()).toBe(instant);
  });

  it('writes day/month hour:minute with two digits each, no year or seconds', () => {
    expect(formatSignalTime('2024-12-14T09:05:59')).toBe('14/12 09:05');
    expect(formatSignalTime('2024-01-02T00:00:00')).toBe('02/01 00:00');
  });

  it.each([undefined, '', 'yesterday', '14/12/2024 09:05', '2024-3-1T14:05:00', '2024-03-01T14:05:00+2'])(
    'cannot read %j',
    (value) => {
      expect(parseServiceTime(value)).toBeUndefined();
      expect(formatSignalTime(value)).toBe('—');
    },
  );
});

// Noon UTC is the same calendar day from UTC−12 up to, not including, UTC+12.
describe.each([
  ['Etc/GMT+12', 'Friday, Mar 7', 'Monday, Mar 10'],
  ['America/New_York', 'Friday, Mar 7', 'Monday, Mar 10'],
  ['UTC', 'Friday, Mar 7', 'Monday, Mar 10'],
  ['Pacific/Noumea', 'Friday, Mar 7', 'Monday, Mar 10'],
  ['Etc/GMT-12', 'Saturday, Mar 8', 'Tuesday, Mar 11'],
  ['Pacific/Kiritimati', 'Saturday, Mar 8', 'Tuesday, Mar 11'],
])('day header in time zone %s', (zone, friday, monday) => {
  inTimeZone(zone);

  it(`writes 2025-03-07 as ${friday} and 2025-03-10 as ${monday}`, () => {
    expect([formatDayHeader('2025-03-07'), formatDayHeader('2025-03-10')]).toEqual([friday, monday]);
  });
});

describe('day header', () => {
  inTimeZone('UTC');

  it.each([
    ['2024-12-31', 'Tuesday, Dec 31'],
    ['2024-02-29', 'Thursday, Feb 29'],
  ])('writes %s as %s', (key, text) => {
    expect(formatDayHeader(key)).toBe(text);
  });

  it.each(['', 'tomorrow', '2025-3-7', '2025-03-07T00:00:00Z', '2025-02-30', '2025-13-01', '2025-00-10'])(
    'shows %j, which names no day, as sent',
    (key) => {
      expect(formatDayHeader(key)).toBe(key);
    },
  );
});

describe('time of day', () => {
  inTimeZone('Asia/Kolkata');

  it('writes the local time of day with seconds in the default locale', () => {
    expect(formatTimeOfDay('2025-03-07T08:30:15Z')).toBe(new Date(2025, 2, 7, 14, 0, 15).toLocaleTimeString());
    expect(formatTimeOfDay('2025-03-07T08:30:15')).toBe(new Date(2025, 2, 7, 8, 30, 15).toLocaleTimeString());
  });

  it.each([undefined, '', 'now'])('cannot read %j', (value) => {
    expect(formatTimeOfDay(value)).toBeUndefined();
  });
});

describe('local date and time', () => {
  inTimeZone('America/New_York');

  it('writes the local date and time in the default locale', () => {
    expect(formatLocalDateTime('2025-03-07T08:30:15Z')).toBe(new Date(2025, 2, 7, 3, 30, 15).toLocaleString());
    expect(formatLocalDateTime('2025-03-07T08:30:15')).toBe(new Date(2025, 2, 7, 8, 30, 15).toLocaleString());
  });

  it.each([undefined, '', 'yesterday'])('cannot read %j', (value) => {
    expect(formatLocalDateTime(value)).toBeUndefined();
  });
});
