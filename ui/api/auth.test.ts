import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { authApi } from './auth';
import { exchange, FakeXhr } from '../testing/fakeXhr';
import { forgetSession, storedUserNumber } from './identity';

vi.mock('./reload', () => ({ reloadDocument: vi.fn() }));

const KEYS = ['access_token', 'user_id', 'username'];
const stored = () => KEYS.map((key) => localStorage.getItem(key));

beforeEach(() => {
  vi.stubGlobal('XMLHttpRequest', FakeXhr);
  localStorage.clear();
});
afterEach(() => {
  vi.unstubAllGlobals();
});

describe('authApi', () => {
  it('login stores token, user number as text and user name, and answers them', async () => {
    const answer = '{"access_token": "t-1", "token_type": "bearer", "user_id": 42, "username": "ana"}';
    const { value } = await exchange(() => authApi.login('ana@example.com', 'pw'), 200, answer);
    expect(stored()).toEqual(['t-1', '42', 'ana']);
    expect(value).toStrictEqual({ access_token: 't-1', user_id: '42', username: 'ana' });
    expect(authApi.isLoggedIn()).toBe(true);
    expect(storedUserNumber()).toBe(42);
  });

  it('login overwrites an earlier identity', async () => {
    KEYS.forEach((key) => localStorage.setItem(key, 'old'));
    await exchange(
      () => authApi.login('b@example.com', 'pw'),
      200,
      '{"access_token": "t-2", "user_id": 7, "username": "bo"}',
    );
    expect(stored()).toEqual(['t-2', '7', 'bo']);
  });

  it('a login answer without a token signs nobody in', async () => {
    await exchange(() => authApi.login('a@example.com', 'pw'), 200, '{"user_id": null}');
    expect(stored()).toEqual(['', '', '']);
    expect(authApi.isLoggedIn()).toBe(false);
  });

  it('a failed login stores and removes nothing', async () => {
    KEYS.forEach((key) => localStorage.setItem(key, 'kept'));
    const { error } = await exchange(
      () => authApi.login('a@example.com', 'pw'),
      400,
      '{"detail": "Incorrect email or password"}',
    );
    expect(error).toMatchObject({ status: 400 });
    expect(stored()).toEqual(['kept', 'kept', 'kept']);
  });

  it('logout removes all three entries; a rejected session keeps the user name', () => {
    KEYS.forEach((key) => localStorage.setItem(key, 'x'));
    forgetSession();
    expect(stored()).toEqual([null, null, 'x']);
    authApi.logout();
    expect(stored()).toEqual([null, null, null]);
    expect(authApi.isLoggedIn()).toBe(false);
  });

  it.each([
    [null, false],
    ['', false],
    ['t', true],
  ])('isLoggedIn with token %j is %s', (token, loggedIn) => {
    if (token !== null) localStorage.setItem('access_token', token);
    expect(authApi.isLoggedIn()).toBe(loggedIn);
  });
});

describe('storedUserNumber', () => {
  it.each([
    ['42', 42],
    ['42abc', 42],
    ['007', 7],
    ['0', 0],
    ['', 0],
    [null, 0],
    ['abc', 0],
    ['-5', 0],
    [' 42', 0],
    ['99999999999999999999', 0],
  ])('reads %j as %d', (text, number) => {
    if (text !== null) localStorage.setItem('user_id', text);
    expect(storedUserNumber()).toBe(number);
  });
});
