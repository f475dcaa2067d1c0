import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { isLoopbackHostHeader, isLoopbackHostname } from '../src/http/loopback.ts';

describe('loopback names', () => {
  test('only this machine is loopback', () => {
    const cases: [string, boolean][] = [
      ['127.0.0.1', true],
      ['127.1.2.3', true],
      ['localhost', true],
      ['LocalHost', true],
      ['::1', true],
      ['[::1]', true],
      ['0.0.0.0', false],
      ['::', false],
      ['192.168.1.20', false],
      ['127.0.0.256', false],
      ['127.0.0.1.nip.io', false],
      ['localhost.attacker.example', false],
      ['128.0.0.1', false],
      ['', false],
    ];
    for (const [hostname, loopback] of cases) assert.equal(isLoopbackHostname(hostname), loopback, hostname);
  });

  test('a Host header passes only with a loopback name and the port the request reached', () => {
    const port = 18765;
    const cases: [string | undefined, boolean][] = [
      ['127.0.0.1:18765', true],
      ['localhost:18765', true],
      ['LOCALHOST:18765', true],
      ['[::1]:18765', true],
      ['attacker.example:18765', false], // a rebound name
      ['attacker.example', false],
      ['127.0.0.1.nip.io:18765', false],
      ['localhost.attacker.example:18765', false],
      ['127.0.0.1:18766', false],
      ['127.0.0.1', false], // port 80
      ['127.0.0.1:18765@attacker.example', false],
      ['attacker.example#@127.0.0.1:18765', false],
      ['127.0.0.1:18765/x', false],
      ['::1:18765', false],
      ['', false],
      [undefined, false],
    ];
    for (const [host, passes] of cases) assert.equal(isLoopbackHostHeader(host, port), passes, String(host));
    assert.equal(isLoopbackHostHeader('localhost', 80), true, 'port 80 may go unsaid');
  });
});
