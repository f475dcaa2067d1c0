// Keeps web pages away from the control interface: its log holds tokens and passwords, and its
// scripts can make the service answer anything.
import type { IncomingHttpHeaders } from 'node:http';
import { HttpError } from '../http/httpError.ts';
import { isLoopbackHostHeader } from '../http/loopback.ts';

/**
 * The refusal a control request gets, or undefined when it may go on. A page reaching the port
 * under a rebound name is told apart by its Host; a cross-site form or a no-cors fetch can only
 * send a POST as a form or plain text, while application/json needs a preflight that gets no
 * CORS answer here.
 */
export function controlRefusal(method: string, headers: IncomingHttpHeaders, port: number): HttpError | undefined {
  if (!isLoopbackHostHeader(headers.host, port))
    return new HttpError(421, 'The control interface answers loopback hosts only');
  if (method === 'POST' && mediaType(headers['content-type']) !== 'application/json') {
    return new HttpError(415, 'Control requests take application/json');
  }
  return undefined;
}

function mediaType(contentType: string | undefined): string {
  return (contentType ?? '').split(';')[0]!.trim().toLowerCase();
}
