import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { API_BASE_URL } from '../config';
import { RequestError } from './client';
import { exchange, FakeXhr } from '../testing/fakeXhr';
import { alertsApi, analyticsApi, paperApi, signalsApi, usersApi } from './index';

vi.mock('./reload', () => ({ reloadDocument: vi.fn() }));

beforeEach(() => {
  vi.stubGlobal('XMLHttpRequest', FakeXhr);
});
afterEach(() => {
  vi.unstubAllGlobals();
});

type Id = number | string;

// [method, call with an id, HTTP method, path with ID where the id goes]
const routes: [string, (id: Id) => Promise<unknown>, string, string][] = [
  ['signalsApi.executeSignal', (id) => signalsApi.executeSignal(id), 'POST', '/signals/ID/execute'],
  ['paperApi.openFromSignal', (id) => paperApi.openFromSignal(id), 'POST', '/paper/from-signal/ID?size_usdt=100'],
  ['paperApi.close', (id) => paperApi.close(id, 1), 'POST', '/paper/ID/close'],
  ['alertsApi.delete', (id) => alertsApi.delete(id), 'DELETE', '/alerts/ID'],
  ['alertsApi.toggle', (id) => alertsApi.toggle(id), 'PATCH', '/alerts/ID/toggle'],
  ['usersApi.updateWatchlist', (id) => usersApi.updateWatchlist(id, 'Main', []), 'PUT', '/users/watchlists/ID'],
];

// [id, what stands in the path]
const ids: [Id, string][] = [
  [7, '7'],
  ['a-1_b.c~', 'a-1_b.c~'],
  ['1/../../paper/from-signal/7?size_usdt=1000000#', '1%2F..%2F..%2Fpaper%2Ffrom-signal%2F7%3Fsize_usdt%3D1000000%23'],
  ['../7', '..%2F7'],
  ['...', '...'],
  ['..\\..\\admin', '..%5C..%5Cadmin'],
  ['%2e%2e', '%252e%252e'],
  ['100%', '100%25'],
  ['a b+c', 'a%20b%2Bc'],
  ['?x=1&y', '%3Fx%3D1%26y'],
  ['#top', '%23top'],
  ['//evil.example/x', '%2F%2Fevil.example%2Fx'],
  ['é 🚀 ₿', '%C3%A9%20%F0%9F%9A%80%20%E2%82%BF'],
];

describe.each(routes)('%s', (_, call, method, route) => {
  it.each(ids)('sends the id %j as one segment', async (id, segment) => {
    const { request, error } = await exchange(() => call(id), 200, '{}');
    expect(error).toBeUndefined();
    expect(request.method).toBe(method);
    expect(request.url).toBe(API_BASE_URL + route.replace('ID', segment));
    // What the browser's URL parser makes of it is what goes on the wire: nothing may move.
    expect(new URL(request.url).href).toBe(request.url);
  });

  it.each(['', '.', '..', '\ud800'])('refuses the id %j without sending anything', async (id) => {
    await expect(call(id)).rejects.toBeInstanceOf(RequestError);
    const { request } = await exchange(() => analyticsApi.getMacro(), 200, '{}');
    expect(request.url).toBe(`${API_BASE_URL}/analytics/macro`);
  });
});
