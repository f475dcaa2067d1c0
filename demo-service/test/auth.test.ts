import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { DEMO_EMAIL, DEMO_PASSWORD, startTestService, type TestService } from './helpers.ts';

describe('sign-in and bearer tokens', () => {
  let service: TestService;
  const logLines: string[] = [];
  before(async () => {
    service = await startTestService({ log: (line) => logLines.push(line) });
  });
  after(() => service.close());

  test('a correct sign-in answers a fresh token, the user number as a number and the user name', async () => {
    const first = await service.api('/auth/login', {
      method: 'POST',
      body: { email: DEMO_EMAIL, password: DEMO_PASSWORD },
    });
    assert.equal(first.status, 200);
    const body = (await first.json()) as Record<string, unknown>;
    assert.equal(typeof body.access_token, 'string');
    assert.ok((body.access_token as string).length >= 32);
    assert.equal(body.user_id, 42);
    assert.equal(body.username, 'Demo Trader');

    assert.notEqual(await service.signIn(), body.access_token, 'every sign-in gets its own token');
  });

  test('the e-mail is matched without regard to case or surrounding blanks, the password exactly', async () => {
    const res = await service.api('/auth/login', {
      method: 'POST',
      body: { email: `  ${DEMO_EMAIL.toUpperCase()} `, password: DEMO_PASSWORD },
    });
    assert.equal(res.status, 200);
  });

  const refusals: [string, unknown, number, string][] = [
    ['wrong password', { email: DEMO_EMAIL, password: `${DEMO_PASSWORD}x` }, 401, 'Invalid email or password'],
    [
      'password in other case',
      { email: DEMO_EMAIL, password: DEMO_PASSWORD.toUpperCase() },
      401,
      'Invalid email or password',
    ],
    ['unknown e-mail', { email: 'someone@example.test', password: DEMO_PASSWORD }, 401, 'Invalid email or password'],
    ['no password', { email: DEMO_EMAIL }, 422, 'password must be a non-empty text'],
    ['not an object', [DEMO_EMAIL, DEMO_PASSWORD], 422, 'Request body must be a JSON object'],
  ];
  for (const [name, body, status, detail] of refusals) {
    test(`sign-in refused: ${name}`, async () => {
      const res = await service.api('/auth/login', { method: 'POST', body });
      assert.equal(res.status, status);
      assert.deepEqual(await res.json(), { detail });
    });
  }

  test('a body that is not JSON is a 400 with a detail', async () => {
    const res = await fetch(`${service.url}/api/auth/login`, {
      method: 'POST',
      body: '{"email":',
      headers: { 'Content-Type': 'application/json' },
    });
    assert.equal(res.status, 400);
    assert.equal(((await res.json()) as { detail: string }).detail, 'Request body is not valid JSON');
  });

  test('only a token the service gave out is accepted, and every refusal is a 401 with a detail text', async () => {
    const token = await service.signIn();
    const cases: [string, Record<string, string>, number][] = [
      ['no header', {}, 401],
      ['unknown token', { Authorization: 'Bearer not-a-token' }, 401],
      ['other scheme', { Authorization: `Basic ${token}` }, 401],
      ['token without scheme', { Authorization: token }, 401],
      ['valid token', { Authorization: `Bearer ${token}` }, 200],
    ];
    for (const [name, headers, status] of cases) {
      const res = await service.api('/signals/latest', { headers });
      assert.equal(res.status, status, name);
      if (status === 401) assert.equal(typeof ((await res.json()) as { detail: unknown }).detail, 'string', name);
    }
  });

  test('unknown paths are 404 and known paths with another method 405, before any token check; health needs none', async () => {
    assert.deepEqual(await (await service.api('/health')).json(), { status: 'ok' });
    assert.equal((await service.api('/no/such/thing')).status, 404);
    assert.equal((await service.api('/signals/latest', { method: 'DELETE' })).status, 405);
  });

  test('the service log names method, path and status, and never a password or token', async () => {
    const token = await service.signIn();
    await service.api(`/signals/latest?limit=1&note=${DEMO_PASSWORD}`, { token });
    const text = logLines.join('\n');
    assert.match(text, /^POST \/api\/auth\/login 200$/m);
    assert.match(text, /^GET \/api\/signals\/latest 200$/m);
    assert.ok(!text.includes(DEMO_PASSWORD), 'password in the log');
    assert.ok(!text.includes(token), 'token in the log');
  });
});
