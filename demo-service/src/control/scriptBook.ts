// Scripted answers that replace the service's own for one route: used once, or kept until cleared.
import { invalid } from '../http/httpError.ts';
import type { Reply } from '../http/reply.ts';
import { asObject, optionalText, requireText } from '../http/validate.ts';

export interface Script {
  method: string;
  /** With a "?", matched against path and query as sent; otherwise against the path alone. */
  path: string;
  reply: Reply;
  delayMs: number;
  sticky: boolean;
}

export class ScriptBook {
  private scripts: Script[] = [];

  add(script: Script): void {
    this.scripts.push(script);
  }

  /** The first script for the request, used up unless sticky. */
  take(method: string, path: string, pathWithQuery: string): Script | undefined {
    const index = this.scripts.findIndex(
      (script) => script.method === method && script.path === (script.path.includes('?') ? pathWithQuery : path),
    );
    if (index < 0) return undefined;
    const script = this.scripts[index]!;
    if (!script.sticky) this.scripts.splice(index, 1);
    return script;
  }

  count(): number {
    return this.scripts.length;
  }

  clear(): void {
    this.scripts = [];
  }
}

/** Reads {method, path, status, body | text, contentType, delayMs, sticky} as posted to the control interface. */
export function readScript(input: unknown): Script {
  const request = asObject(input);
  const status = request.status ?? 200;
  if (typeof status !== 'number' || !Number.isInteger(status) || status < 200 || status > 599) {
    throw invalid('status must be a whole number from 200 to 599');
  }
  const delayMs = request.delayMs ?? 0;
  if (typeof delayMs !== 'number' || !(delayMs >= 0)) throw invalid('delayMs must be a number of milliseconds');
  if (request.body !== undefined && request.text !== undefined) throw invalid('give body or text, not both');
  const text = optionalText(request.text, 'text');
  const contentType = optionalText(request.contentType, 'contentType');
  return {
    method: requireText(request.method, 'method').toUpperCase(),
    path: requireText(request.path, 'path'),
    reply: {
      status,
      ...(request.body !== undefined ? { body: request.body } : {}),
      ...(text !== undefined ? { text } : {}),
      ...(contentType !== undefined ? { contentType } : {}),
    },
    delayMs,
    sticky: request.sticky === true,
  };
}
