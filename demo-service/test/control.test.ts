import assert from 'node:assert/strict';
import { once } from 'node:events';
import { request, type IncomingMessage } from 'node:http';
import { after, before, beforeEach, describe, test } from 'node:test';
import { WebSocket } from 'ws';
import {
  ChannelClient,
  heldAttempts,
  refusedStatus,
  startTestService,
  type LoggedConnection,
  type TestService,
} from './helpers.ts';

describe('the control interface in test mode', () => {
  let service: TestService;
  let token: string;
  before(async () => {
    service = await startTestService({ mode: 'test' });
    token = await service.signIn();
  });
  beforeEach(async () => {
    assert.equal((await service.control('/reset', 'POST')).status, 204);
  });
  after(() => service.close());

  const script = async (body: Record<string, unknown>): Promise<void> => {
    assert.equal((await service.control('/scripts', 'POST', body)).status, 201);
  };

  test('a one-shot scripted answer replaces the real one once, status, body and delay included', async () => {
    await script({
      method: 'GET',
      path: '/api/analytics/smart-money',
      status: 503,
      body: { detail: 'CFTC down' },
      delayMs: 200,
    });
    const started = Date.now();
    const scripted = await service.api('/analytics/smart-money', { token });
    assert.ok(Date.now() - started >= 200);
    assert.equal(scripted.status, 503);
    assert.deepEqual(await scripted.json(), { detail: 'CFTC down' });
    assert.equal((await service.api('/analytics/smart-money', { token })).status, 200, 'used up');
  });

  test('a sticky script answers until cleared; raw text and a query-specific path are answered as given', async () => {
    await script({
      method: 'get',
      path: '/api/analytics/macro',
      text: '{"events": {"2025-03-10": [], "2025-03-07": []',
      sticky: true,
    });
    await script({ method: 'GET', path: '/api/signals/latest?limit=50', body: [] });
    for (let i = 0; i < 2; i++)
      assert.equal(
        await (await service.api('/analytics/macro', { token })).text(),
        '{"events": {"2025-03-10": [], "2025-03-07": []',
      );
    assert.equal(
      ((await (await service.api('/signals/latest?limit=5', { token })).json()) as unknown[]).length,
      5,
      'other query not scripted',
    );
    assert.deepEqual(await (await service.api('/signals/latest?limit=50', { token })).json(), []);

    assert.equal((await service.control('/scripts', 'DELETE')).status, 204);
    assert.equal((await service.api('/analytics/macro', { token })).status, 200);
    assert.ok(((await (await service.api('/analytics/macro', { token })).json()) as { events: object }).events);
  });

  test('a scripted 401 reaches the client even for a valid token, and a script can stand in for the chart script', async () => {
    await script({ method: 'GET', path: '/api/users/me', status: 401, body: { detail: 'Token expired' } });
    assert.equal((await service.api('/users/me', { token })).status, 401);
    await script({ method: 'GET', path: '/chart/tv.js', status: 404, text: 'gone' });
    assert.equal((await fetch(`${service.url}/chart/tv.js`)).status, 404);
  });

  test('bad scripts are refused', async () => {
    for (const body of [
      { path: '/api/x' },
      { method: 'GET', path: '/api/x', status: 99 },
      { method: 'GET', path: '/api/x', body: 1, text: '1' },
    ]) {
      assert.equal((await service.control('/scripts', 'POST', body)).status, 422, JSON.stringify(body));
    }
  });

  test('push sends a raw frame, invalid JSON included, to every socket of the user', async () => {
    const [a, b] = await Promise.all([
      ChannelClient.open(service.wsUrl('/ws/42')),
      ChannelClient.open(service.wsUrl('/ws/42')),
    ]);
    try {
      const res = await service.control('/push', 'POST', { userId: 42, text: '{not json' });
      assert.deepEqual(await res.json(), { delivered: 2 });
      assert.deepEqual([await a.nextFrame(), await b.nextFrame()], ['{not json', '{not json']);
      await service.control('/push', 'POST', { userId: 42, message: { type: 'heartbeat' } });
      assert.equal(await a.nextFrame(), '{"type":"heartbeat"}');
      assert.deepEqual(await (await service.control('/push', 'POST', { userId: 7, text: 'x' })).json(), {
        delivered: 0,
      });
      assert.deepEqual(await (await service.control('/push', 'POST', { userId: 42, texts: ['1', '2'] })).json(), {
        delivered: 2,
      });
      assert.deepEqual([await a.nextFrame(), await a.nextFrame()], ['1', '2']);
    } finally {
      a.close();
      b.close();
    }
  });

  test('drop closes with a code or cuts the connection, and can turn the user away for a while', async () => {
    const polite = await ChannelClient.open(service.wsUrl('/ws/42'));
    const closed = once(polite.socket, 'close');
    assert.deepEqual(await (await service.control('/drop', 'POST', { userId: 42, code: 4000 })).json(), { dropped: 1 });
    assert.equal((await closed)[0], 4000);

    const abrupt = await ChannelClient.open(service.wsUrl('/ws/42'));
    const cut = once(abrupt.socket, 'close');
    await service.control('/drop', 'POST', { userId: 42, mode: 'terminate', refuseMs: 300 });
    assert.equal((await cut)[0], 1006, 'no close frame');
    assert.equal(await refusedStatus(service.wsUrl('/ws/42')), 503);
    await new Promise((resolve) => setTimeout(resolve, 350));
    (await ChannelClient.open(service.wsUrl('/ws/42'))).close();

    assert.equal((await service.control('/drop', 'POST', { userId: 42, code: 1006 })).status, 422);
  });

  test('hang leaves new handshakes unanswered and logged as held until lifted; one already held stays so', async () => {
    assert.equal((await service.control('/hang', 'POST', { userId: 42, on: true })).status, 204);
    const held = new WebSocket(service.wsUrl('/ws/42'));
    // Ending a handshake that never finished reports an error of its own.
    held.on('error', () => {});
    try {
      await heldAttempts(service, 1);
      assert.equal((await service.control('/hang', 'POST', { userId: 42, on: false })).status, 204);
      (await ChannelClient.open(service.wsUrl('/ws/42'))).close();
      assert.equal(held.readyState, WebSocket.CONNECTING, 'the held handshake is still unanswered');
      const { connections } = (await (await service.control('/log')).json()) as { connections: LoggedConnection[] };
      assert.deepEqual(
        connections.map(({ accepted, held }) => ({ accepted, held })),
        [
          { accepted: false, held: true },
          { accepted: true, held: false },
        ],
      );
    } finally {
      held.terminate();
    }
    for (const body of [{ userId: 42 }, { userId: 42, on: 'yes' }, { on: true }]) {
      assert.equal((await service.control('/hang', 'POST', body)).status, 422, JSON.stringify(body));
    }
  });

  test('signals makes a signal that is listed and pushed; freeze keeps sockets open and loses their frames until reset', async () => {
    const client = await ChannelClient.open(service.wsUrl('/ws/42'));
    try {
      const made = await service.control('/signals', 'POST', { userId: 42, symbol: 'ADA/USDT' });
      assert.equal(made.status, 201);
      const { signal, delivered } = (await made.json()) as {
        signal: { id: number; symbol: string };
        delivered: number;
      };
      assert.equal(signal.symbol, 'ADA/USDT');
      assert.equal(delivered, 1);
      assert.deepEqual(JSON.parse(await client.nextFrame()), { type: 'new_signal', data: signal });

      assert.equal((await service.control('/freeze', 'POST', { userId: 42, on: true })).status, 204);
      const unheard = (await (await service.control('/signals', 'POST', { userId: 42 })).json()) as {
        signal: { id: number };
        delivered: number;
      };
      assert.equal(unheard.delivered, 0);
      assert.deepEqual(await (await service.control('/push', 'POST', { userId: 42, text: 'lost' })).json(), {
        delivered: 0,
      });
      const listed = (await (await service.api('/signals/latest?limit=2', { token })).json()) as { id: number }[];
      assert.deepEqual(
        listed.map((s) => s.id),
        [unheard.signal.id, signal.id],
      );
      assert.deepEqual(await (await service.control('/sockets')).json(), { '42': 1 }, 'still open');

      await service.control('/reset', 'POST');
      await service.control('/push', 'POST', { userId: 42, text: 'heard' });
      assert.equal(await client.nextFrame(), 'heard', 'the frozen frames are lost, not queued');
    } finally {
      client.close();
    }
    for (const body of [{ userId: 42, symbol: ' ' }, { userId: 42, symbol: 7 }, {}]) {
      assert.equal((await service.control('/signals', 'POST', body)).status, 422, JSON.stringify(body));
    }
  });

  test('the log holds requests with query, headers and body, and channel attempts; control calls are not in it', async () => {
    await service.api('/alerts/?x=1', {
      method: 'POST',
      token,
      body: { symbol: 'BTC/USDT', condition: 'ABOVE', target_price: 1 },
    });
    (await ChannelClient.open(service.wsUrl('/ws/42'))).close();
    await refusedStatus(service.wsUrl('/ws/9'));
    await service.control('/sockets');

    const log = (await (await service.control('/log')).json()) as {
      requests: { method: string; path: string; headers: Record<string, string>; body: string }[];
      connections: LoggedConnection[];
    };
    assert.equal(log.requests.length, 1);
    const [request] = log.requests;
    assert.deepEqual([request!.method, request!.path], ['POST', '/api/alerts/?x=1']);
    assert.equal(request!.headers.authorization, `Bearer ${token}`);
    assert.deepEqual(JSON.parse(request!.body), { symbol: 'BTC/USDT', condition: 'ABOVE', target_price: 1 });
    assert.deepEqual(
      log.connections.map(({ path, accepted }) => [path, accepted]),
      [
        ['/ws/42', true],
        ['/ws/9', false],
      ],
    );
    assert.ok(!Number.isNaN(Date.parse(log.connections[0]!.time)));
  });

  test('delay holds every answer and channel opening back until reset; delays out of range are refused', async (t) => {
    for (const body of [{}, { ms: -1 }, { ms: '500' }, { ms: 1.5 }, { ms: 60_001 }]) {
      assert.equal((await service.control('/delay', 'POST', body)).status, 422, JSON.stringify(body));
    }
    assert.equal((await service.control('/delay', 'POST', { ms: 500 })).status, 204);
    t.mock.timers.enable({ apis: ['setTimeout'] });
    const logged = async (): Promise<string[]> =>
      ((await (await service.control('/log')).json()) as { requests: { path: string }[] }).requests.map((r) => r.path);

    let answered = false;
    const health = service.api('/health').then((res) => {
      answered = true;
      return res.status;
    });
    while (!(await logged()).includes('/api/health'));
    t.mock.timers.tick(499);
    await service.control('/sockets'); // a round trip, for an answer due now to arrive
    assert.equal(answered, false);
    t.mock.timers.tick(1);
    assert.equal(await health, 200);

    const socket = new WebSocket(service.wsUrl('/ws/42'));
    let opened = false;
    socket.on('open', () => (opened = true));
    let waitedMs = 0;
    for (; !opened; waitedMs += 100) {
      await service.control('/sockets');
      if (!opened) t.mock.timers.tick(100);
    }
    socket.terminate();
    assert.ok(waitedMs >= 500, `the channel opened after ${waitedMs} ms`);

    await service.control('/reset', 'POST');
    assert.equal((await service.api('/health')).status, 200, 'answered with no time passing');
  });

  test('sockets tells which users are connected now', async () => {
    const client = await ChannelClient.open(service.wsUrl('/ws/42'));
    assert.deepEqual(await (await service.control('/sockets')).json(), { '42': 1 });
    const closed = once(client.socket, 'close');
    client.socket.close();
    await closed;
    await new Promise((resolve) => setTimeout(resolve, 50));
    assert.deepEqual(await (await service.control('/sockets')).json(), {});
  });

  test('reset gives fresh data but keeps sign-ins', async () => {
    const alertIds = async (): Promise<number[]> =>
      ((await (await service.api('/alerts/', { token })).json()) as { id: number }[]).map((alert) => alert.id);
    const original = await alertIds();
    await service.api(`/alerts/${original[0]}`, { method: 'DELETE', token });
    assert.notDeepEqual(await alertIds(), original);
    await service.control('/reset', 'POST');
    assert.deepEqual(await alertIds(), original);
  });
});

/** A control request with exactly the Host and Content-Type given (no Content-Type when undefined). */
async function rawControl(
  service: TestService,
  method: string,
  path: string,
  headers: { host: string; contentType?: string },
  body = '',
): Promise<{ status: number; text: string }> {
  const { port } = service;
  const req = request({
    host: '127.0.0.1',
    port,
    method,
    path: `/__control${path}`,
    headers: {
      Host: headers.host,
      ...(headers.contentType !== undefined ? { 'Content-Type': headers.contentType } : {}),
    },
  });
  req.end(body);
  const [res] = (await once(req, 'response')) as [IncomingMessage];
  let text = '';
  for await (const chunk of res) text += String(chunk);
  return { status: res.statusCode ?? 0, text };
}

describe('the control interface against web pages', () => {
  let service: TestService;
  let token: string;
  before(async () => {
    service = await startTestService({ mode: 'test' });
    token = await service.signIn();
  });
  after(() => service.close());

  const SCRIPT = JSON.stringify({ method: 'GET', path: '/api/health', status: 500, body: { detail: 'scripted' } });
  const healthStatus = async (): Promise<number> => (await service.api('/health')).status;

  test('answers loopback names at its own port, and refuses any other Host before doing anything', async () => {
    const json = 'application/json';
    for (const host of [`127.0.0.1:${service.port}`, `localhost:${service.port}`, `[::1]:${service.port}`]) {
      assert.equal((await rawControl(service, 'GET', '/sockets', { host })).status, 200, host);
    }
    const foreign = [
      `attacker.example:${service.port}`,
      'attacker.example',
      `127.0.0.1.nip.io:${service.port}`,
      `127.0.0.1:${service.port + 1}`,
    ];
    for (const host of foreign) {
      const log = await rawControl(service, 'GET', '/log', { host });
      assert.equal(log.status, 421, `GET /log from ${host}`);
      assert.ok(!log.text.includes(token), 'no token in the refusal');
      assert.equal((await rawControl(service, 'POST', '/scripts', { host, contentType: json }, SCRIPT)).status, 421);
    }
    assert.equal(await healthStatus(), 200, 'no refused script took effect');
  });

  test('takes control POSTs as JSON only, so a cross-site form or no-cors fetch changes nothing', async () => {
    const host = `127.0.0.1:${service.port}`;
    for (const contentType of [
      'text/plain',
      'text/plain;charset=UTF-8',
      'application/x-www-form-urlencoded',
      'multipart/form-data; boundary=x',
      undefined,
    ]) {
      assert.equal(
        (await rawControl(service, 'POST', '/scripts', { host, contentType }, SCRIPT)).status,
        415,
        contentType,
      );
    }
    assert.equal((await rawControl(service, 'POST', '/reset', { host })).status, 415, 'a bodiless POST too');
    assert.equal(await healthStatus(), 200, 'no refused script took effect');

    const accepted = await rawControl(
      service,
      'POST',
      '/scripts',
      { host, contentType: 'Application/JSON; charset=utf-8' },
      SCRIPT,
    );
    assert.equal(accepted.status, 201);
    assert.equal(await healthStatus(), 500);
  });
});

describe('demo mode', () => {
  let service: TestService;
  before(async () => {
    service = await startTestService({ mode: 'demo' });
  });
  after(() => service.close());

  test('has no control interface and applies no script', async () => {
    for (const [path, method] of [
      ['/scripts', 'POST'],
      ['/log', 'GET'],
      ['/reset', 'POST'],
      ['/push', 'POST'],
      ['/delay', 'POST'],
      ['', 'GET'],
    ] as const) {
      assert.equal(
        (await service.control(path, method, { method: 'GET', path: '/api/users/me', status: 500 })).status,
        404,
        path,
      );
    }
    const token = await service.signIn();
    assert.equal((await service.api('/users/me', { token })).status, 200);
  });
});
