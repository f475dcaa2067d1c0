// Serves the built UI the way a single-page host does: files as they are, any other path gets index.html.
import { readFile } from 'node:fs/promises';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize, sep } from 'node:path';

const CONTENT_TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
};

export interface StaticServer {
  /** Origin of the server, such as http://127.0.0.1:41234. */
  origin: string;
  close(): Promise<void>;
}

export async function startStaticServer(root: string): Promise<StaticServer> {
  const index = join(root, 'index.html');

  // Decoding and normalising first, so "..%2f" cannot climb out of root.
  const fileFor = (url: string): string | undefined => {
    let path: string;
    try {
      path = decodeURIComponent(new URL(url, 'http://host.invalid').pathname);
    } catch {
      return undefined;
    }
    const file = normalize(join(root, path));
    return file.startsWith(root.endsWith(sep) ? root : root + sep) ? file : undefined;
  };

  const server: Server = createServer((req, res) => {
    const file = fileFor(req.url ?? '/');
    const serve = async (path: string) => {
      const body = await readFile(path);
      res.writeHead(200, { 'Content-Type': CONTENT_TYPES[extname(path)] ?? 'application/octet-stream' });
      res.end(body);
    };
    (file ? serve(file) : Promise.reject(new Error('outside root')))
      .catch(() => serve(index))
      .catch(() => {
        res.writeHead(500, { 'Content-Type': 'text/plain' });
        res.end('index.html missing: build the UI first');
      });
  });

  await new Promise<void>((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve());
  });
  const { port } = server.address() as AddressInfo;

  return {
    origin: `http://127.0.0.1:${port}`,
    close: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
