import { beforeEach, describe, expect, it, vi } from 'vitest';
import { API_BASE_URL } from '../config';
import { forgetAll, LAST_KNOWN_VERSION, MAX_ENTRY_CHARS, recall, remember } from './lastKnown';

const SAVED = new Date(2024, 2, 1, 5, 47);
const KEY = 'last_known.macro';

const sealed = (fields: Record<string, unknown> = {}) =>
  JSON.stringify({
    version: LAST_KNOWN_VERSION,
    user: 42,
    service: API_BASE_URL,
    savedAt: SAVED.getTime(),
    data: { days: [] },
    ...fields,
  });

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem('access_token', 'token-1');
  localStorage.setItem('user_id', '42');
});

describe('recall', () => {
  it('gives back what was remembered for this user and service, with when', () => {
    remember('macro', { days: [{ day: '2024-03-01' }] }, SAVED);
    expect(recall('macro')).toEqual({ data: { days: [{ day: '2024-03-01' }] }, savedAt: SAVED });
  });

  it('knows nothing of a name never kept', () => {
    expect(recall('macro')).toBeUndefined();
  });

  it.each([
    ['corrupt JSON', sealed().slice(0, -7)],
    ['JSON that is no envelope', '[1, 2, 3]'],
    ['another user', sealed({ user: 43 })],
    ['the user number as text', sealed({ user: '42' })],
    ['another service', sealed({ service: 'https://elsewhere.example/api' })],
    ['another version', sealed({ version: LAST_KNOWN_VERSION + 1 })],
    ['no version', sealed({ version: undefined })],
    ['no time', sealed({ savedAt: 'yesterday' })],
    ['an oversized entry', sealed({ data: 'x'.repeat(MAX_ENTRY_CHARS) })],
  ])('ignores and removes %s', (_case, text) => {
    localStorage.setItem(KEY, text);
    expect(recall('macro')).toBeUndefined();
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it('shows nothing, and removes the entry, when no user is signed in', () => {
    localStorage.setItem(KEY, sealed());
    localStorage.removeItem('user_id');
    expect(recall('macro')).toBeUndefined();
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it('keeps an old entry: there is no age limit, the note says how old it is', () => {
    localStorage.setItem(KEY, sealed({ savedAt: 0 }));
    expect(recall('macro')?.savedAt).toEqual(new Date(0));
  });
});

describe('remember', () => {
  it('writes nothing without a signed-in user number', () => {
    localStorage.setItem('user_id', '0');
    remember('macro', { days: [] });
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it('replaces the last answer; one too big to keep removes the older one instead', () => {
    remember('macro', 'first', SAVED);
    remember('macro', 'second', SAVED);
    expect(recall('macro')?.data).toBe('second');
    remember('macro', 'x'.repeat(MAX_ENTRY_CHARS), SAVED);
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it('removes the older answer when storage is full', () => {
    remember('macro', 'first', SAVED);
    const full = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    try {
      remember('macro', 'second', SAVED);
    } finally {
      full.mockRestore();
    }
    expect(localStorage.getItem(KEY)).toBeNull();
  });
});

describe('forgetAll', () => {
  it('removes every kept answer, of any user, and nothing else', () => {
    remember('shared', [1], SAVED);
    localStorage.setItem(KEY, sealed({ user: 43 }));
    forgetAll();
    expect(Object.keys(localStorage).sort()).toEqual(['access_token', 'user_id']);
  });
});
