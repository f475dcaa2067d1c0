import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { ChannelClient, refusedStatus, startTestService, type TestService } from './helpers.ts';

interface Frame {
  type: string;
  data: { id: number; symbol: string; signal_type: string; entry_price: number; created_at: string };
}

describe('the push channel', () => {
  let service: TestService;
  let token: string;
  before(async () => {
    service = await startTestService({ pushIntervalMs: 150 });
    token = await service.signIn();
  });
  after(() => service.close());

  const latestIds = async (): Promise<number[]> => {
    const res = await service.api('/signals/latest?limit=500', { token });
    return ((await res.json()) as { id: number }[]).map((signal) => signal.id);
  };

  test('a connected user receives new signals periodically, with ids of the REST type that grow and are then listed', async () => {
    const before = await latestIds();
    const client = await ChannelClient.open(service.wsUrl('/ws/42'));
    try {
      const first = JSON.parse(await client.nextFrame()) as Frame;
      const second = JSON.parse(await client.nextFrame()) as Frame;
      assert.equal(first.type, 'new_signal');
      assert.equal(typeof first.data.id, 'number');
      assert.ok(first.data.id > Math.max(...before), 'never collides with a stored id');
      assert.ok(second.data.id > first.data.id);
      assert.match(first.data.created_at, /Z$/);
      const listed = await latestIds();
      assert.ok(listed.includes(first.data.id) && listed.includes(second.data.id));
    } finally {
      client.close();
    }
  });

  test('every socket of the user gets the same signal', async () => {
    const [a, b] = await Promise.all([
      ChannelClient.open(service.wsUrl('/ws/42')),
      ChannelClient.open(service.wsUrl('/ws/42')),
    ]);
    try {
      // A tick may fall between the two opens, so the first socket can hold one frame more.
      const frameB = await b.nextFrame();
      const framesA = [await a.nextFrame(), await a.nextFrame()];
      assert.ok(framesA.includes(frameB));
    } finally {
      a.close();
      b.close();
    }
  });

  test('a channel for a user the service does not know, or a path that is not a channel, is refused', async () => {
    for (const path of ['/ws/7', '/ws/', '/ws/abc', '/other']) {
      assert.equal(await refusedStatus(service.wsUrl(path)), 404, path);
    }
  });

  test('an immediate analysis answers after a moment with a message and a count, and pushes what it found', async () => {
    const quiet = await startTestService();
    try {
      const quietToken = await quiet.signIn();
      const client = await ChannelClient.open(quiet.wsUrl('/ws/42'));
      const started = Date.now();
      const res = await quiet.api('/signals/trigger/now', { method: 'POST', token: quietToken });
      assert.ok(Date.now() - started >= 1000, 'answers after a short delay');
      const body = (await res.json()) as { message: string; signals_generated: number };
      assert.equal(typeof body.message, 'string');
      const pushed: Frame[] = [];
      for (let i = 0; i < body.signals_generated; i++) pushed.push(JSON.parse(await client.nextFrame()) as Frame);
      assert.ok(pushed.every((frame) => frame.type === 'new_signal'));
      await assert.rejects(client.nextFrame(300), 'no more frames than the count');

      const bySymbol = await quiet.api('/signals/trigger/now?symbol=XAU%2FUSD', { method: 'POST', token: quietToken });
      const { signals_generated: count } = (await bySymbol.json()) as { signals_generated: number };
      for (let i = 0; i < count; i++)
        assert.equal((JSON.parse(await client.nextFrame()) as Frame).data.symbol, 'XAU/USD');
      client.close();
    } finally {
      await quiet.close();
    }
  });
});
