import { describe, expect, it } from 'vitest';
import { RequestError } from '../api/client';
import { failureMessage, formatAsOf, formatClock, keptNote, outageNotice, staleNote } from './failure';

describe('failureMessage', () => {
  it.each([
    ['a detail text', new RequestError('x', 409, { detail: 'Alert limit reached' }), 'Alert limit reached'],
    [
      'a detail text on a 5xx',
      new RequestError('x', 503, { detail: 'CFTC upstream timed out' }),
      'CFTC upstream timed out',
    ],
    ['an empty detail', new RequestError('x', 400, { detail: '' }), 'Not saved — the service refused it (error 400).'],
    [
      'a list detail',
      new RequestError('x', 422, { detail: [{ msg: 'bad' }, { loc: ['body'] }, { msg: 'worse' }] }),
      'bad; worse',
    ],
    [
      'an HTML page',
      new RequestError('x', 502, '<html>Bad Gateway</html>'),
      'Not saved — the service failed (error 502).',
    ],
    [
      'a time-out',
      new RequestError('timeout of 15000ms exceeded', undefined, undefined, true),
      'Not saved — the service did not answer in time.',
    ],
    ['no answer at all', new RequestError('Network Error'), 'Not saved — the service could not be reached.'],
    ['an error of the page itself', new TypeError('x is undefined'), 'Not saved — something went wrong.'],
    ['a rejection with no error', undefined, 'Not saved — something went wrong.'],
  ])('for %s says %j', (_case, error, text) => {
    expect(failureMessage(error, 'Not saved')).toBe(text);
  });
});

describe('times of a failure', () => {
  const LATER_THAT_DAY = new Date(2024, 2, 1, 23, 59);
  it.each([
    [new Date(2024, 2, 1, 5, 47, 59), '05:47'],
    [new Date(2024, 2, 1, 0, 0), '00:00'],
    [new Date(2024, 2, 1, 23, 5), '23:05'],
  ])('%s reads %s, local and 24-hour', (at, clock) => {
    expect(formatClock(at)).toBe(clock);
    expect(keptNote(at, LATER_THAT_DAY)).toBe(`as of ${clock}`);
    expect(staleNote(at, LATER_THAT_DAY)).toBe(`as of ${clock} — couldn't refresh`);
    expect(outageNotice(at)).toBe(`The signal service can't be reached (since ${clock}) — still trying.`);
  });

  // Data kept from an earlier day says which day, or 05:47 would read as this morning's.
  it.each([
    ['the same day', new Date(2024, 2, 1, 5, 47), new Date(2024, 2, 1, 18, 0), '05:47'],
    ['the day before', new Date(2024, 1, 29, 23, 58), new Date(2024, 2, 1, 0, 1), '29/02 23:58'],
    ['the same day a year before', new Date(2023, 2, 1, 5, 47), new Date(2024, 2, 1, 5, 47), '01/03 05:47'],
  ])('data kept %s', (_case, asOf, now, shown) => {
    expect(formatAsOf(asOf, now)).toBe(shown);
  });
});
