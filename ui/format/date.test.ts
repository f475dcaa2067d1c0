import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { formatSignalTime, parseServiceTime } from './date';

// Node applies a TZ change at run time; each zone gives local-time readings of its own.
describe.each([
  ['UTC', '01/03 14:05'],
  ['America/New_York', '01/03 09:05'],
  ['Asia/Kolkata', '01/03 19:35'],
])('in time zone %s', (zone, zuluShown) => {
  const original = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = zone;
  });
  afterAll(() => {
    process.env.TZ = original;
  });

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

  it.each([null, undefined, 42, '', 'yesterday', '14/12/2024 09:05', '2024-3-1T14:05:00', '2024-03-01T14:05:00+2'])(
    'cannot read %j',
    (value) => {
      expect(parseServiceTime(value)).toBeUndefined();
      expect(formatSignalTime(value)).toBe('—');
    },
  );
});
