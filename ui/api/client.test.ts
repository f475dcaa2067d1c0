import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { API_BASE_URL } from '../config';
import { apiClient, errorDetail, RequestError } from './client';
import { exchange, FakeXhr, nextRequest } from '../testing/fakeXhr';
import { alertsApi, analyticsApi, authApi, paperApi, signalsApi, usersApi } from './index';
import { reloadDocument } from './reload';
import { reportServiceAnswered, reportServiceUnreachable, serviceOutage } from './serviceStatus';
import { sessionExpiredNoted } from './sessionExpiry';

vi.mock('./reload', () => ({ reloadDocument: vi.fn() }));

const TOKEN = 'tok-3f9a.secret';
const JSON_TYPE = 'application/json';

beforeEach(() => {
  vi.stubGlobal('XMLHttpRequest', FakeXhr);
  localStorage.clear();
  sessionStorage.clear();
  vi.mocked(reloadDocument).mockClear();
});
afterEach(() => {
  vi.unstubAllGlobals();
});

describe('the service catalogue on the wire', () => {
  // [method call, HTTP method, path and query after the base, body text or undefined]
  const catalogue: [string, () => Promise<unknown>, string, string, string?][] = [
    ['signalsApi.getLatest()', () => signalsApi.getLatest(), 'GET', '/signals/latest?limit=20'],
    ['signalsApi.getLatest(50)', () => signalsApi.getLatest(50), 'GET', '/signals/latest?limit=50'],
    [
      'signalsApi.getLatest(50, "ETH/USDT")',
      () => signalsApi.getLatest(50, 'ETH/USDT'),
      'GET',
      '/signals/latest?limit=50&symbol=ETH%2FUSDT',
    ],
    ['signalsApi.getLatest(50, "")', () => signalsApi.getLatest(50, ''), 'GET', '/signals/latest?limit=50'],
    ['signalsApi.executeSignal(7)', () => signalsApi.executeSignal(7), 'POST', '/signals/7/execute'],
    ['signalsApi.executeSignal("a-1")', () => signalsApi.executeSignal('a-1'), 'POST', '/signals/a-1/execute'],
    ['signalsApi.triggerAnalysis()', () => signalsApi.triggerAnalysis(), 'POST', '/signals/trigger'],
    ['signalsApi.triggerNow()', () => signalsApi.triggerNow(), 'POST', '/signals/trigger/now'],
    [
      'signalsApi.triggerNow("BTC/USDT,ETH USDT")',
      () => signalsApi.triggerNow('BTC/USDT,ETH USDT'),
      'POST',
      '/signals/trigger/now?symbol=BTC%2FUSDT%2CETH%20USDT',
    ],
    ['analyticsApi.getRankings()', () => analyticsApi.getRankings(), 'GET', '/analytics/rankings?limit=10'],
    ['analyticsApi.getPerformance()', () => analyticsApi.getPerformance(), 'GET', '/analytics/performance'],
    ['analyticsApi.getAfricanAnalysis()', () => analyticsApi.getAfricanAnalysis(), 'GET', '/analytics/african'],
    ['analyticsApi.getCommodities()', () => analyticsApi.getCommodities(), 'GET', '/analytics/commodities'],
    ['analyticsApi.getCatalogue()', () => analyticsApi.getCatalogue(), 'GET', '/analytics/catalogue'],
    ['analyticsApi.getSmartMoney()', () => analyticsApi.getSmartMoney(), 'GET', '/analytics/smart-money'],
    [
      'analyticsApi.getBacktest(...)',
      () => analyticsApi.getBacktest('BTC/USDT', '4h', 30),
      'GET',
      '/analytics/backtest?symbol=BTC%2FUSDT&timeframe=4h&days=30',
    ],
    [
      'analyticsApi.getNews(...)',
      () => analyticsApi.getNews('BTC/USDT,ETH/USDT'),
      'GET',
      '/analytics/news?symbols=BTC%2FUSDT,ETH%2FUSDT',
    ],
    [
      'analyticsApi.getConfluence(...)',
      () => analyticsApi.getConfluence('XAU/USD,EUR USD:$&'),
      'GET',
      '/analytics/confluence?symbols=XAU%2FUSD,EUR+USD:$%26',
    ],
    ['analyticsApi.getOnchain()', () => analyticsApi.getOnchain(), 'GET', '/analytics/onchain'],
    ['analyticsApi.getMacro()', () => analyticsApi.getMacro(), 'GET', '/analytics/macro'],
    ['alertsApi.list()', () => alertsApi.list(), 'GET', '/alerts/'],
    [
      'alertsApi.create without note',
      () => alertsApi.create('BTC/USDT', 'ABOVE', 70000),
      'POST',
      '/alerts/',
      '{"symbol":"BTC/USDT","condition":"ABOVE","target_price":70000}',
    ],
    [
      'alertsApi.create with note',
      () => alertsApi.create('XAU/USD', 'BELOW', 2300.5, 'dip'),
      'POST',
      '/alerts/',
      '{"symbol":"XAU/USD","condition":"BELOW","target_price":2300.5,"note":"dip"}',
    ],
    ['alertsApi.delete(3)', () => alertsApi.delete(3), 'DELETE', '/alerts/3'],
    ['alertsApi.toggle(3)', () => alertsApi.toggle(3), 'PATCH', '/alerts/3/toggle'],
    ['paperApi.getBalance()', () => paperApi.getBalance(), 'GET', '/paper/balance'],
    ['paperApi.getTrades()', () => paperApi.getTrades(), 'GET', '/paper/trades'],
    ['paperApi.getTrades("OPEN")', () => paperApi.getTrades('OPEN'), 'GET', '/paper/trades?status=OPEN'],
    [
      'paperApi.openFromSignal(7)',
      () => paperApi.openFromSignal(7),
      'POST',
      '/paper/from-signal/7?size_usdt=100',
      'null',
    ],
    [
      'paperApi.openFromSignal(7, 250)',
      () => paperApi.openFromSignal(7, 250),
      'POST',
      '/paper/from-signal/7?size_usdt=250',
      'null',
    ],
    [
      'paperApi.close(5, 65000.5)',
      () => paperApi.close(5, 65000.5),
      'POST',
      '/paper/5/close',
      '{"exit_price":65000.5,"status":"CLOSED"}',
    ],
    ['usersApi.getProfile()', () => usersApi.getProfile(), 'GET', '/users/me'],
    [
      'usersApi.updateProfile(...)',
      () => usersApi.updateProfile({ risk_per_trade: 0.02, telegram_chat_id: undefined, watchlist: ['BTC/USDT'] }),
      'PUT',
      '/users/me',
      '{"risk_per_trade":0.02,"watchlist":["BTC/USDT"]}',
    ],
    ['usersApi.getWatchlists()', () => usersApi.getWatchlists(), 'GET', '/users/watchlists'],
    [
      'usersApi.updateWatchlist(...)',
      () => usersApi.updateWatchlist(2, 'Main', ['BTC/USDT', 'ETH/USDT']),
      'PUT',
      '/users/watchlists/2',
      '{"name":"Main","symbols":["BTC/USDT","ETH/USDT"]}',
    ],
    [
      'authApi.login(...)',
      () => authApi.login('trader@example.com', 'pa ss'),
      'POST',
      '/auth/login',
      '{"email":"trader@example.com","password":"pa ss"}',
    ],
    [
      'a null or undefined query value',
      () => apiClient.get('/x', { params: { a: null, b: undefined, c: 'd' } }),
      'GET',
      '/x?c=d',
    ],
  ];

  it.each(catalogue)('%s', async (_, call, method, path, body) => {
    const { request } = await exchange(call, 200, '{}');
    expect(request.method).toBe(method);
    expect(request.url).toBe(API_BASE_URL + path);
    expect(request.body ?? undefined).toBe(body);
    expect(request.headers['content-type']).toBe(body === undefined ? undefined : JSON_TYPE);
    expect(request.headers.accept).toBe('application/json, text/plain, */*');
    expect(request.headers.authorization).toBeUndefined();
    expect(request.timeout).toBe(15000);
  });
});

it('joins the service chosen at sign-in and the path with exactly one slash and keeps a trailing one', async () => {
  localStorage.setItem('service_address', 'http://10.0.0.5:9000');
  try {
    expect((await exchange(() => apiClient.get('//alerts/'))).request.url).toBe('http://10.0.0.5:9000/api/alerts/');
    expect((await exchange(() => apiClient.get('//other.host/x'))).request.url).toBe(
      'http://10.0.0.5:9000/api/other.host/x',
    );
  } finally {
    localStorage.removeItem('service_address');
  }
  expect((await exchange(() => apiClient.get('/x'))).request.url).toBe(`${API_BASE_URL}/x`);
});

describe('authorisation', () => {
  it('reads the stored token anew for each request', async () => {
    localStorage.setItem('access_token', TOKEN);
    expect((await exchange(() => analyticsApi.getMacro())).request.headers.authorization).toBe(`Bearer ${TOKEN}`);

    localStorage.setItem('access_token', '');
    expect((await exchange(() => analyticsApi.getMacro())).request.headers.authorization).toBeUndefined();

    localStorage.removeItem('access_token');
    expect((await exchange(() => analyticsApi.getMacro())).request.headers.authorization).toBeUndefined();
  });
});

describe('answers', () => {
  it.each([
    ['JSON', '{"a": [1, "x"]}', { a: [1, 'x'] }],
    ['not JSON', 'Internal <b>oops</b>', 'Internal <b>oops</b>'],
    ['empty', '', ''],
  ])('a %s body is handed over decoded', async (_, text, expected) => {
    expect((await exchange(() => apiClient.get('/x'), 200, text)).value?.data).toEqual(expected);
  });

  it.each([
    ['a list', '[null, 5, "x", [{"id": 2}], {"id": 1, "symbol": "BTC/USDT", "confidence": "0.8", "extra": true}]', [1]],
    ['no list', '{"signals": [{"id": 1}]}', []],
  ])('of signals are read where they arrive, %s keeping its objects only', async (_, text, ids) => {
    const { value } = await exchange(() => signalsApi.getLatest(), 200, text);
    expect(value?.map((signal) => signal.id)).toEqual(ids);
    expect(value?.[0]).toEqual(ids.length ? { id: 1, symbol: 'BTC/USDT', is_executed: false } : undefined);
  });

  it('keep the key order in which they arrive', async () => {
    const { value } = await exchange(
      () => analyticsApi.getMacro(),
      200,
      '{"events": {"2024-03-10": [], "2024": [], "10": [], "2": []}}',
    );
    expect(value?.days.map(({ day }) => day)).toEqual(['2024-03-10', '2024', '10', '2']);
  });

  it.each([
    ['the rankings array', '{"rankings": [{"symbol": "BTC/USDT"}], "days": 3}', [{ symbol: 'BTC/USDT' }]],
    ['no assets without rankings', '{"days": 3}', []],
    ['no assets for a body that is not an object', '[1]', []],
  ])('getRankings gives %s', async (_, text, expected) => {
    expect((await exchange(() => analyticsApi.getRankings(), 200, text)).value).toEqual(expected);
  });

  it('getLatest gives an empty list for an answer that is not a list', async () => {
    expect((await exchange(() => signalsApi.getLatest(), 200, '{"detail": "none"}')).value).toEqual([]);
  });

  it('executeSignal gives nothing whatever the answer', async () => {
    expect((await exchange(() => signalsApi.executeSignal(1), 200, '{"ok": true}')).value).toBeUndefined();
  });
});

describe('failures', () => {
  const seed = () => {
    localStorage.setItem('access_token', TOKEN);
    localStorage.setItem('user_id', '42');
    localStorage.setItem('username', 'ana');
  };
  const stored = () => ['access_token', 'user_id', 'username'].map((key) => localStorage.getItem(key));

  it('a 401 forgets token and user number, keeps the user name, reloads, and still fails to the caller', async () => {
    seed();
    let reloadedBeforeCallerSawIt = false;
    const { error } = await exchange(
      () =>
        signalsApi.getLatest(50).catch((failure: unknown) => {
          reloadedBeforeCallerSawIt = vi.mocked(reloadDocument).mock.calls.length === 1;
          throw failure;
        }),
      401,
      '{"detail": "Could not validate credentials"}',
    );
    expect(error).toBeInstanceOf(RequestError);
    expect(error).toMatchObject({ status: 401, body: { detail: 'Could not validate credentials' } });
    expect(stored()).toEqual([null, null, 'ana']);
    expect(reloadDocument).toHaveBeenCalledTimes(1);
    expect(reloadedBeforeCallerSawIt).toBe(true);
    expect(sessionExpiredNoted()).toBe(true);
  });

  it('a 401 to a request without a token reloads but notes no expired session: there was none', async () => {
    await exchange(() => signalsApi.getLatest(50), 401, '{}');
    expect(reloadDocument).toHaveBeenCalledTimes(1);
    expect(sessionExpiredNoted()).toBe(false);
  });

  it('a 401 to the sign-in request is only a failure for the caller: nothing is forgotten or reloaded', async () => {
    localStorage.setItem('username', 'ana');
    const { error } = await exchange(
      () => authApi.login('a@b.co', 'pw'),
      401,
      '{"detail": "Incorrect email or password"}',
    );
    expect(errorDetail(error)).toBe('Incorrect email or password');
    expect(stored()).toEqual([null, null, 'ana']);
    expect(reloadDocument).not.toHaveBeenCalled();
    expect(sessionExpiredNoted()).toBe(false);
  });

  it('an error answer carries status and decoded body and changes nothing else', async () => {
    seed();
    const { error } = await exchange(() => paperApi.getBalance(), 500, '{"detail": "boom", "code": 7}');
    expect(error).toBeInstanceOf(RequestError);
    expect(error).toMatchObject({ status: 500, body: { detail: 'boom', code: 7 } });
    expect(String(error)).toBe('RequestError: Request failed with status code 500');
    expect(stored()).toEqual([TOKEN, '42', 'ana']);
    expect(reloadDocument).not.toHaveBeenCalled();
  });

  it.each([
    ['time-out', (request: FakeXhr) => request.timeOut(), 'timeout of 15000ms exceeded', true],
    ['network failure', (request: FakeXhr) => request.failNetwork(), 'Network Error', false],
  ])('a %s carries neither status nor body', async (_, fail, message, timedOut) => {
    seed();
    const outcome = analyticsApi.getMacro().catch((error: unknown) => error);
    fail(await nextRequest());
    const error = await outcome;
    expect(error).toBeInstanceOf(RequestError);
    expect(error).toMatchObject({ message, status: undefined, body: undefined, timedOut });
    expect(stored()).toEqual([TOKEN, '42', 'ana']);
    expect(reloadDocument).not.toHaveBeenCalled();
  });

  it('reveal neither the token nor what was sent, however they are printed', async () => {
    seed();
    const secrets = [TOKEN, 'hunter2-secret', 'Bearer'];
    const { error } = await exchange(
      () => authApi.login('ana@example.com', 'hunter2-secret'),
      400,
      '{"detail": "Inactive user"}',
    );
    const printed = [
      String(error),
      (error as Error).stack,
      JSON.stringify(error),
      JSON.stringify(Object.entries(error as object)),
    ];
    for (const text of printed) for (const secret of secrets) expect(text).not.toContain(secret);
    expect(Object.keys(error as object).sort()).toEqual(['body', 'status', 'timedOut']);
    expect((error as Error).stack).toMatch(/^RequestError: Request failed with status code 400/);
  });
});

describe('the service outage that requests report', () => {
  const since = () => serviceOutage.current()?.since;
  // Each request in turn, on one client: what the outage is after it.
  const sequence: [string, (request: FakeXhr) => void, 'starts' | 'stays' | 'none'][] = [
    ['a 404 starts none', (r) => r.respond(404, '{"detail": "Not Found"}'), 'none'],
    ['a network failure starts one', (r) => r.failNetwork(), 'starts'],
    ['a time-out keeps it from its start', (r) => r.timeOut(), 'stays'],
    ['a 502 keeps it', (r) => r.respond(502, '<html>Bad Gateway</html>'), 'stays'],
    ['a 422 keeps it: the service answered, but did not succeed', (r) => r.respond(422, '{}'), 'stays'],
    ['a success ends it', (r) => r.respond(200, '[]'), 'none'],
    ['a 500 starts one', (r) => r.respond(500, '{"detail": "boom"}'), 'starts'],
    ['a 401 keeps it', (r) => r.respond(401, '{}'), 'stays'],
    ['an empty success ends it', (r) => r.respond(204), 'none'],
  ];

  it('starts with a failure to answer, keeps its start and ends with the next success', async () => {
    reportServiceAnswered();
    let started: Date | undefined;
    for (const [step, answer, outage] of sequence) {
      const outcome = analyticsApi.getMacro().catch(() => undefined);
      answer(await nextRequest());
      await outcome;
      const now = since();
      if (outage === 'none') {
        expect(now, step).toBeUndefined();
        continue;
      }
      if (outage === 'starts') started = now;
      expect(now, step).toBeInstanceOf(Date);
      expect(now, step).toBe(started);
    }
  });

  it('tells every subscriber at the start and at the end, and no more', () => {
    reportServiceAnswered();
    const heard = vi.fn();
    const stop = serviceOutage.subscribe(heard);
    reportServiceUnreachable(new Date(2024, 2, 1, 5, 47));
    reportServiceUnreachable(new Date(2024, 2, 1, 6, 0));
    expect(since()).toEqual(new Date(2024, 2, 1, 5, 47));
    reportServiceAnswered();
    reportServiceAnswered();
    stop();
    reportServiceUnreachable();
    expect(heard).toHaveBeenCalledTimes(2);
    reportServiceAnswered();
  });
});

describe('errorDetail', () => {
  it.each([
    ['a text detail', new RequestError('x', 400, { detail: 'Email already registered' }), 'Email already registered'],
    ['an empty detail', new RequestError('x', 400, { detail: '' }), undefined],
    ['a list detail', new RequestError('x', 422, { detail: [{ msg: 'field required' }] }), undefined],
    ['a text body', new RequestError('x', 502, 'Bad Gateway'), undefined],
    ['no answer', new RequestError('Network Error'), undefined],
    ['another error', Object.assign(new Error('x'), { body: { detail: 'no' } }), undefined],
    ['a non-error', { detail: 'no' }, undefined],
  ])('for %s gives %j', (_, error, detail) => {
    expect(errorDetail(error)).toBe(detail);
  });
});
