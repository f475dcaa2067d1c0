import type { ServerResponse } from 'node:http';
import { toJsonText } from './orderedJson.ts';

/** What a handler answers; `text` is sent as it is, `body` as JSON. */
export interface Reply {
  status: number;
  body?: unknown;
  text?: string;
  contentType?: string;
}

export const json = (body: unknown, status = 200): Reply => ({ status, body });
export const noContent = (): Reply => ({ status: 204 });

export function send(res: ServerResponse, reply: Reply): void {
  if (res.headersSent || res.destroyed) return;
  if (reply.status === 204 || (reply.body === undefined && reply.text === undefined)) {
    res.writeHead(reply.status).end();
    return;
  }
  const text = reply.text ?? toJsonText(reply.body);
  const contentType =
    reply.contentType ?? (reply.text === undefined ? 'application/json' : 'text/plain; charset=utf-8');
  res.writeHead(reply.status, {
    'Content-Type': contentType,
    'Content-Length': Buffer.byteLength(text),
  });
  res.end(text);
}
