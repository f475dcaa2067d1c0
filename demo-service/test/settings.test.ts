import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { DEFAULT_SETTINGS, readSettings, SettingsError } from '../src/settings.ts';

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
});
