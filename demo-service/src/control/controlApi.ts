// The test double's control interface under /__control; it exists only when the service runs for tests.
import { HttpError, invalid } from '../http/httpError.ts';
import { parseJsonBody } from '../http/body.ts';
import { json, noContent, type Reply } from '../http/reply.ts';
import { Router } from '../http/router.ts';
import { asObject, optionalText, requireOneOf } from '../http/validate.ts';
import type { PushChannel } from '../push/channel.ts';
import type { SignalPublisher } from '../push/publisher.ts';
import type { RequestLog } from './requestLog.ts';
import { readScript, type ScriptBook } from './scriptBook.ts';

export const CONTROL_ROOT = '/__control';

/** A minute: longer would outlast any client's patience, and every test's. */
const MAX_DELAY_MS = 60_000;

export interface ControlDeps {
  scripts: ScriptBook;
  log: RequestLog;
  channel: PushChannel;
  publisher: SignalPublisher;
  /** Gives the demo account fresh data. */
  resetState(): void;
  /** Holds every later answer and channel opening back this long, as a service far away would. */
  delayAnswers(ms: number): void;
}

type ControlHandler = (body: () => unknown) => Reply;

export type ControlApi = (method: string, path: string, bodyText: string) => Reply;

export function createControlApi({
  scripts,
  log,
  channel,
  publisher,
  resetState,
  delayAnswers,
}: ControlDeps): ControlApi {
  const router = new Router<ControlHandler>()
    .add('POST', '/scripts', (body) => {
      scripts.add(readScript(body()));
      return json({ scripts: scripts.count() }, 201);
    })
    .add('DELETE', '/scripts', () => {
      scripts.clear();
      return noContent();
    })
    .add('POST', '/push', (body) => {
      const request = asObject(body());
      const userId = userIdOf(request.userId);
      // Many frames in one request, in order: a flood faster than one request per frame allows.
      if (Array.isArray(request.texts) && request.texts.every((t) => typeof t === 'string')) {
        const counts = (request.texts as string[]).map((text) => channel.send(userId, text));
        return json({ delivered: counts.length > 0 ? Math.min(...counts) : 0 });
      }
      const text = typeof request.text === 'string' ? request.text : JSON.stringify(request.message);
      if (text === undefined)
        throw invalid('give text (sent as it is), texts (an array of them) or message (sent as JSON)');
      return json({ delivered: channel.send(userId, text) });
    })
    .add('POST', '/drop', (body) => {
      const request = asObject(body());
      const userId = userIdOf(request.userId);
      const mode = requireOneOf(request.mode ?? 'close', ['close', 'terminate'] as const, 'mode');
      const code = request.code ?? 1001;
      if (typeof code !== 'number' || !(code === 1000 || code === 1001 || (code >= 3000 && code <= 4999))) {
        throw invalid('code must be 1000, 1001 or from 3000 to 4999');
      }
      const refuseMs = request.refuseMs ?? 0;
      if (typeof refuseMs !== 'number' || !(refuseMs >= 0)) throw invalid('refuseMs must be a number of milliseconds');
      // 0 lifts an earlier refusal, so a test can end it the moment it has seen one.
      if (request.refuseMs !== undefined) channel.refuse(userId, refuseMs);
      return json({ dropped: channel.drop(userId, mode, code) });
    })
    .add('POST', '/hang', (body) => {
      const request = asObject(body());
      channel.hang(userIdOf(request.userId), switchOf(request.on));
      return noContent();
    })
    .add('POST', '/freeze', (body) => {
      const request = asObject(body());
      channel.freeze(userIdOf(request.userId), switchOf(request.on));
      return noContent();
    })
    .add('POST', '/signals', (body) => {
      const request = asObject(body());
      const userId = userIdOf(request.userId);
      const symbol = optionalText(request.symbol, 'symbol');
      if (symbol?.trim() === '') throw invalid('symbol must not be blank');
      const { signal, delivered } = publisher.publish(userId, symbol);
      return json({ signal, delivered }, 201);
    })
    .add('POST', '/delay', (body) => {
      const { ms } = asObject(body());
      if (typeof ms !== 'number' || !Number.isInteger(ms) || ms < 0 || ms > MAX_DELAY_MS)
        throw invalid(`ms must be a whole number of milliseconds from 0 to ${MAX_DELAY_MS}`);
      delayAnswers(ms);
      return noContent();
    })
    .add('GET', '/sockets', () => {
      const open: Record<string, number> = {};
      for (const userId of channel.connectedUsers()) open[userId] = channel.openSockets(userId);
      return json(open);
    })
    .add('GET', '/log', () => json(log.snapshot()))
    .add('DELETE', '/log', () => {
      log.clear();
      return noContent();
    })
    .add('POST', '/reset', () => {
      scripts.clear();
      log.clear();
      channel.clearFaults();
      delayAnswers(0);
      resetState();
      return noContent();
    });

  return (method, path, bodyText) => {
    const match = router.match(method, path);
    if (match.kind === 'none') throw new HttpError(404, 'Not Found');
    if (match.kind === 'wrong-method') throw new HttpError(405, 'Method Not Allowed');
    return match.handler(() => parseJsonBody(bodyText));
  };
}

function switchOf(value: unknown): boolean {
  if (typeof value !== 'boolean') throw invalid('on must be true or false');
  return value;
}

function userIdOf(value: unknown): number {
  if (typeof value !== 'number' || !Number.isInteger(value) || value < 1)
    throw invalid('userId must be a positive whole number');
  return value;
}
