import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startTestService, type TestService } from './helpers.ts';

const EXTRA_ORIGIN = 'http://127.0.0.1:5173';

describe('cross-origin requests', () => {
  let service: TestService;
  before(async () => {
    service = await startTestService({ extraOrigins: [EXTRA_ORIGIN] });
  });
  after(() => service.close());

  const preflight = (origin: string, method = 'PATCH'): Promise<Response> =>
    fetch(`${service.url}/api/alerts/3/toggle`, {
      method: 'OPTIONS',
      headers: {
        Origin: origin,
        'Access-Control-Request-Method': method,
        'Access-Control-Request-Headers': 'authorization,content-type',
      },
    });

  for (const origin of [
    'quantrel://localhost',
    'http://quantrel.localhost',
    'http://localhost:1420',
    'http://127.0.0.1:1420',
    EXTRA_ORIGIN,
  ]) {
    test(`a preflight from ${origin} is allowed with every method and both headers`, async () => {
      const res = await preflight(origin);
      assert.equal(res.status, 204);
      assert.equal(res.headers.get('access-control-allow-origin'), origin);
      const methods = (res.headers.get('access-control-allow-methods') ?? '').split(/,\s*/);
      for (const method of ['GET', 'POST', 'PUT', 'PATCH', 'DELETE']) assert.ok(methods.includes(method), method);
      const headers = (res.headers.get('access-control-allow-headers') ?? '').toLowerCase().split(/,\s*/);
      assert.ok(headers.includes('authorization') && headers.includes('content-type'));
    });
  }

  test('a preflight from any other origin gets no permission', async () => {
    const res = await preflight('http://evil.example');
    assert.equal(res.headers.get('access-control-allow-origin'), null);
    assert.equal(res.headers.get('access-control-allow-methods'), null);
  });

  test('answers to an allowed origin carry the permission, error answers included, so the app can read the detail', async () => {
    const token = await service.signIn();
    const ok = await service.api('/signals/latest', { token, headers: { Origin: 'quantrel://localhost' } });
    const refused = await service.api('/signals/latest', { headers: { Origin: 'quantrel://localhost' } });
    assert.equal(ok.headers.get('access-control-allow-origin'), 'quantrel://localhost');
    assert.equal(refused.status, 401);
    assert.equal(refused.headers.get('access-control-allow-origin'), 'quantrel://localhost');
  });
});
