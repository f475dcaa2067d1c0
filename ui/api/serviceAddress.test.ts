import { describe, expect, it } from 'vitest';
import { channelAddress, checkServiceAddress } from './serviceAddress';

const HTTP_ONLY_LOCAL =
  'Use https:// for this host: http:// is accepted only for this computer or a private network (10.x, 172.16–31.x, 192.168.x).';

describe('a service address typed at sign-in', () => {
  it.each([
    // https: any host, written in one form.
    ['https://signals.example.com', 'https://signals.example.com'],
    ['  HTTPS://Signals.Example.COM:443/ ', 'https://signals.example.com'],
    ['https://example.com:8443/quantrel//', 'https://example.com:8443/quantrel'],
    ['https://203.0.113.7', 'https://203.0.113.7'],
    // http: this computer, or a private network.
    ['http://localhost:8765', 'http://localhost:8765'],
    ['http://127.0.0.1:8765', 'http://127.0.0.1:8765'],
    ['http://127.1:80', 'http://127.0.0.1'],
    ['http://10.1.2.3', 'http://10.1.2.3'],
    ['http://172.16.0.1', 'http://172.16.0.1'],
    ['http://172.31.255.254:9000', 'http://172.31.255.254:9000'],
    ['http://192.168.1.20:8000', 'http://192.168.1.20:8000'],
    ['http://[::1]:8765', 'http://[::1]:8765'],
    ['http://[fd12:3456::1]', 'http://[fd12:3456::1]'],
    ['http://[FC00::5]', 'http://[fc00::5]'],
  ])('%j is used as %j', (typed, address) => {
    expect(checkServiceAddress(typed)).toEqual({ ok: true, address });
  });

  it.each([
    ['', "Enter the service's address."],
    ['   ', "Enter the service's address."],
    ['signals.example.com', 'Enter the whole address, starting with https://'],
    ['ftp://signals.example.com', 'The address must start with https://'],
    ['ws://127.0.0.1:8765', 'The address must start with https://'],
    ['https://trader:secret@signals.example.com', 'The address must not hold a user name or password.'],
    ['https://signals.example.com/?env=prod', 'The address must not hold a query (?) or a fragment (#).'],
    ['https://signals.example.com#api', 'The address must not hold a query (?) or a fragment (#).'],
    ['https://signals.example.com/?', 'The address must not hold a query (?) or a fragment (#).'],
    ['http://signals.example.com', HTTP_ONLY_LOCAL],
    ['http://203.0.113.7', HTTP_ONLY_LOCAL],
    ['http://172.32.0.1', HTTP_ONLY_LOCAL],
    ['http://172.15.0.1', HTTP_ONLY_LOCAL],
    ['http://192.169.0.1', HTTP_ONLY_LOCAL],
    ['http://0.0.0.0', HTTP_ONLY_LOCAL],
    ['http://localhost.example.com', HTTP_ONLY_LOCAL],
    ['http://printer.local', HTTP_ONLY_LOCAL],
    ['http://[2001:db8::1]', HTTP_ONLY_LOCAL],
    ['http://[::ffff:127.0.0.1]', HTTP_ONLY_LOCAL],
    ['http://[fe80::1]', HTTP_ONLY_LOCAL],
  ])('%j is refused: %s', (typed, problem) => {
    expect(checkServiceAddress(typed)).toEqual({ ok: false, problem });
  });

  it.each([
    ['https://signals.example.com', 'wss://signals.example.com'],
    ['http://127.0.0.1:8765', 'ws://127.0.0.1:8765'],
    ['https://example.com/quantrel', 'wss://example.com/quantrel'],
  ])('%s has its channel at %s', (address, channel) => {
    expect(channelAddress(address)).toBe(channel);
  });
});
