// Which names and addresses stay on this machine.

/** localhost, ::1 (bracketed or not) or any 127.x.x.x address. */
export function isLoopbackHostname(hostname: string): boolean {
  const name = hostname.toLowerCase().replace(/^\[(.*)\]$/, '$1');
  if (name === 'localhost' || name === '::1') return true;
  const parts = name.split('.');
  return (
    parts.length === 4 && parts[0] === '127' && parts.every((part) => /^\d{1,3}$/.test(part) && Number(part) <= 255)
  );
}

/**
 * Whether a request's Host header names this machine at the port it was sent to. A page whose
 * own name was rebound to 127.0.0.1 still sends that name, so this is what tells it apart.
 */
export function isLoopbackHostHeader(host: string | undefined, port: number): boolean {
  if (!host) return false;
  let url: URL;
  try {
    url = new URL(`http://${host}`);
  } catch {
    return false;
  }
  // "127.0.0.1:80@evil.example" and "127.0.0.1/x" parse too, as something else.
  if (url.username || url.password || url.pathname !== '/' || url.search || url.hash) return false;
  return isLoopbackHostname(url.hostname) && Number(url.port || 80) === port;
}
