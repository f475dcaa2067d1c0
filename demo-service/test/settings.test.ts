import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';
import { startDemoService } from '../src/service.ts';
import { checkTestModeHost, DEFAULT_SETTINGS, readSettings, SettingsError } from '../src/settings.ts';

describe('settings', () => {
  test('nothing set gives the documented defaults', () => {
    assert.deepEqual(readSettings({}, []), DEFAULT_SETTINGS);
  });

  test('environment variables and the --test flag override the defaults', () => {
    const settings = readSettings(
      {
        QUANTREL_DEMO_PORT: '0',
        QUANTREL_DEMO_PUSH_INTERVAL_MS: '0',
        QUANTREL_DEMO_EMAIL: 'a@b.test',
        QUANTREL_DEMO_PASSWORD: 'pw',
        QUANTREL_DEMO_ORIGINS: ' http://127.0.0.1:5000 ,,http://localhost:5001',
      },
      ['--test'],
    );
    assert.deepEqual(settings, {
      host: '127.0.0.1',
      port: 0,
      pushIntervalMs: 0,
      demoEmail: 'a@b.test',
      demoPassword: 'pw',
      extraOrigins: ['http://127.0.0.1:5000', 'http://localhost:5001'],
      mode: 'test',
    });
    assert.equal(readSettings({ QUANTREL_DEMO_MODE: 'test' }, []).mode, 'test');
  });

  const rejected: [string, Record<string, string>, string[]][] = [
    ['port not a number', { QUANTREL_DEMO_PORT: 'eighty' }, []],
    ['port out of range', { QUANTREL_DEMO_PORT: '70000' }, []],
    ['negative interval', { QUANTREL_DEMO_PUSH_INTERVAL_MS: '-1' }, []],
    ['unknown mode', { QUANTREL_DEMO_MODE: 'prod' }, []],
    ['unknown argument', {}, ['--tset']],
  ];
  for (const [name, env, argv] of rejected) {
    test(`refused: ${name}`, () => {
      assert.throws(() => readSettings(env, argv), SettingsError);
    });
  }

  test('test mode listens on loopback only; demo mode anywhere it is told', () => {
    const cases: [string, boolean][] = [
      ['127.0.0.1', true],
      ['localhost', true],
      ['::1', true],
      ['0.0.0.0', false],
      ['::', false],
      ['192.168.1.20', false],
      ['quantrel.example', false],
    ];
    for (const [host, allowed] of cases) {
      const check = () => checkTestModeHost({ mode: 'test', host });
      if (allowed) assert.doesNotThrow(check, host);
      else assert.throws(check, SettingsError, host);
      assert.doesNotThrow(() => checkTestModeHost({ mode: 'demo', host }), host);
    }
  });

  test('a test-mode service on a non-loopback address refuses to start, in process and from the command line', async () => {
    await assert.rejects(startDemoService({ mode: 'test', host: '0.0.0.0', port: 0 }), SettingsError);

    const main = fileURLToPath(new URL('../src/main.ts', import.meta.url));
    const run = spawnSync(process.execPath, ['--import', 'tsx', main, '--test'], {
      env: { ...process.env, QUANTREL_DEMO_HOST: '0.0.0.0', QUANTREL_DEMO_PORT: '0' },
      encoding: 'utf8',
      // Should it start after all, it would serve until killed.
      timeout: 60_000,
    });
    assert.equal(run.status, 1);
    assert.match(run.stderr, /^demo-service: test mode listens on loopback only .*not on "0\.0\.0\.0"/m);
    assert.doesNotMatch(run.stdout, /listening/);
  });
});
