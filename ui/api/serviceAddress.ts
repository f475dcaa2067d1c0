// A signal service address typed by the user: what is accepted, and the channel address it gives.

export type AddressCheck = { ok: true; address: string } | { ok: false; problem: string };

const refused = (problem: string): AddressCheck => ({ ok: false, problem });

const IPV4 = /^(\d+)\.(\d+)\.(\d+)\.(\d+)$/;

/** The address stays on this machine or a private network (the URL parser has normalised it). */
export function isLocalHost(hostname: string): boolean {
  if (hostname === 'localhost') return true;
  const v4 = IPV4.exec(hostname)?.slice(1).map(Number);
  if (v4) {
    const [a, b] = v4 as [number, number];
    return a === 127 || a === 10 || (a === 172 && b >= 16 && b <= 31) || (a === 192 && b === 168);
  }
  if (!hostname.startsWith('[')) return false;
  if (hostname === '[::1]') return true;
  // Unique local addresses, fc00::/7 (fd00::/8 in practice).
  return /^\[f[cd][0-9a-f]{2}:/.test(hostname);
}

/**
 * Checks a typed address and gives it in one form: scheme, host, the port unless it is the
 * default, and any path without its trailing slash. The password and the bearer token travel to
 * it, so plain http is taken only where the traffic stays on this machine or a private network.
 */
export function checkServiceAddress(text: string): AddressCheck {
  const typed = text.trim();
  if (!typed) return refused("Enter the service's address.");
  let url: URL;
  try {
    url = new URL(typed);
  } catch {
    return refused('Enter the whole address, starting with https://');
  }
  if (url.protocol !== 'https:' && url.protocol !== 'http:') {
    return refused('The address must start with https://');
  }
  if (url.username || url.password) return refused('The address must not hold a user name or password.');
  if (url.search || url.hash || typed.endsWith('?') || typed.endsWith('#')) {
    return refused('The address must not hold a query (?) or a fragment (#).');
  }
  if (url.protocol === 'http:' && !isLocalHost(url.hostname)) {
    return refused(
      'Use https:// for this host: http:// is accepted only for this computer or a private network (10.x, 172.16–31.x, 192.168.x).',
    );
  }
  return { ok: true, address: `${url.protocol}//${url.host}${url.pathname.replace(/\/+$/, '')}` };
}

/** The push channel's root for a checked address: the same place with the WebSocket scheme. */
export const channelAddress = (address: string): string => address.replace(/^http/, 'ws');
