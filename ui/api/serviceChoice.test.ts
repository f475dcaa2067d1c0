import { afterEach, describe, expect, it, vi } from 'vitest';
import { API_BASE_URL, WS_BASE_URL } from '../config';
import { apiBaseUrl, BUILD_SERVICE_ADDRESS, channelBaseUrl, serviceAddress } from './serviceInUse';
import { storeIdentity } from './identity';
import { switchService } from './serviceChoice';

afterEach(() => {
  localStorage.clear();
  vi.restoreAllMocks();
});

const identity = () => ['access_token', 'user_id', 'username'].map((key) => localStorage.getItem(key));

describe('the service in use', () => {
  it("is the build's, with its own two settings, while nothing was chosen or the entry is no longer accepted", () => {
    for (const stored of [null, 'http://signals.example.com', 'not an address']) {
      if (stored !== null) localStorage.setItem('service_address', stored);
      expect([serviceAddress(), apiBaseUrl(), channelBaseUrl()]).toEqual([
        BUILD_SERVICE_ADDRESS,
        API_BASE_URL,
        WS_BASE_URL,
      ]);
    }
    expect(`${BUILD_SERVICE_ADDRESS}/api`).toBe(API_BASE_URL);
  });

  it('is the one chosen, with its API under /api and its channel on the WebSocket scheme', () => {
    localStorage.setItem('service_address', 'https://signals.example.com/q');
    expect([serviceAddress(), apiBaseUrl(), channelBaseUrl()]).toEqual([
      'https://signals.example.com/q',
      'https://signals.example.com/q/api',
      'wss://signals.example.com/q',
    ]);
  });
});

describe('choosing a service', () => {
  it('signs out and keeps the address, which is said on the console', () => {
    const info = vi.spyOn(console, 'info').mockImplementation(() => {});
    storeIdentity({ access_token: 'token-1', user_id: '42', username: 'Demo Trader' });
    switchService('https://signals.example.com');
    expect(identity()).toEqual([null, null, null]);
    expect(localStorage.getItem('service_address')).toBe('https://signals.example.com');
    expect(info).toHaveBeenCalledWith('Signal service: https://signals.example.com/api');
  });

  it("keeps nothing chosen for the build's own service, and changes nothing for the one in use", () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    switchService('https://signals.example.com');
    switchService(BUILD_SERVICE_ADDRESS);
    expect(localStorage.getItem('service_address')).toBeNull();

    storeIdentity({ access_token: 'token-2', user_id: '42', username: 'Demo Trader' });
    switchService(BUILD_SERVICE_ADDRESS);
    expect(identity()).toEqual(['token-2', '42', 'Demo Trader']);
  });
});
