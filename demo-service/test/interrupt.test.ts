import assert from 'node:assert/strict';
import { once } from 'node:events';
import { after, before, describe, test } from 'node:test';
import { WebSocket } from 'ws';
import { ChannelClient, heldAttempts, startTestService, type TestService } from './helpers.ts';

describe('a service that goes down and comes back', () => {
  let service: TestService;
  let token: string;
  before(async () => {
    service = await startTestService({ mode: 'test' });
    token = await service.signIn();
  });
  after(() => service.close());

  test('interrupt closes the port and cuts channels and held handshakes; resume answers on that port with the same sign-ins and data', async () => {
    const client = await ChannelClient.open(service.wsUrl('/ws/42'));
    const cut = once(client.socket, 'close');
    await service.control('/hang', 'POST', { userId: 42, on: true });
    const held = new WebSocket(service.wsUrl('/ws/42'));
    // A handshake cut before its answer reports an error as well; `once` would reject on it.
    held.on('error', () => {});
    const heldEnded = new Promise((resolve) => held.once('close', resolve));
    await heldAttempts(service, 1);
    const { signal } = (await (await service.control('/signals', 'POST', { userId: 42 })).json()) as {
      signal: { id: number };
    };

    await service.interrupt();

    assert.equal((await cut)[0], 1006, 'cut without a close frame');
    await heldEnded;
    await assert.rejects(fetch(`${service.url}/api/health`), 'nothing listens');

    await service.resume();

    const listed = await service.api('/signals/latest?limit=1', { token });
    assert.equal(listed.status, 200, 'the sign-in still holds');
    assert.deepEqual(
      ((await listed.json()) as { id: number }[]).map((s) => s.id),
      [signal.id],
    );
  });
});
