// The demo signal service: REST under /api, the push channel under /ws, the chart stand-in,
// and, when started for tests, the control interface.
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { createApi, API_ROOT } from './api/api.ts';
import { Sessions } from './auth/sessions.ts';
import { CHART_SCRIPT_PATH, WIDGET_SCRIPT } from './chart/widgetScript.ts';
import { CONTROL_ROOT, createControlApi } from './control/controlApi.ts';
import { controlRefusal } from './control/controlGate.ts';
import { RequestLog } from './control/requestLog.ts';
import { ScriptBook } from './control/scriptBook.ts';
import { DemoState } from './data/demoState.ts';
import { readBodyText } from './http/body.ts';
import { CorsPolicy, isPreflight } from './http/cors.ts';
import { HttpError } from './http/httpError.ts';
import { json, send, type Reply } from './http/reply.ts';
import { PendingTimers } from './pendingTimers.ts';
import { AnalysisRunner } from './push/analysis.ts';
import { PushChannel } from './push/channel.ts';
import { PeriodicPush, SignalPublisher } from './push/publisher.ts';
import { APP_ORIGINS, checkTestModeHost, DEFAULT_SETTINGS, type Settings } from './settings.ts';

const CONTROL_MAX_BODY_BYTES = 64 * 1024 * 1024;

export const DEMO_USER = { userId: 42, username: 'Demo Trader' } as const;

export interface DemoServiceOptions extends Partial<Settings> {
  /** Receives one line per answered request: method, path and status, nothing else. */
  log?: (line: string) => void;
}

export interface DemoService {
  /** Base address, such as http://127.0.0.1:8765; the REST root is this plus "/api". */
  url: string;
  port: number;
  /**
   * Stops as a service that goes down does: the port closes and every connection, channels
   * included, is cut. Data and sign-ins are kept for `resume`, as by a service whose store
   * outlives its process.
   */
  interrupt(): Promise<void>;
  /** Listens again on the same port after `interrupt`. */
  resume(): Promise<void>;
  close(): Promise<void>;
}

export async function startDemoService(options: DemoServiceOptions = {}): Promise<DemoService> {
  const { log = () => {}, ...overrides } = options;
  const settings: Settings = { ...DEFAULT_SETTINGS, ...overrides };
  checkTestModeHost(settings);
  const account = { ...DEMO_USER, email: settings.demoEmail, password: settings.demoPassword };

  let state = new DemoState(account);
  const currentState = (): DemoState => state;
  const sessions = new Sessions(account);
  const timers = new PendingTimers();
  // The request log, and with it the control interface, exist only in test mode.
  const requestLog = settings.mode === 'test' ? new RequestLog() : undefined;
  const scripts = new ScriptBook();
  // Set through the control interface only, so demo mode always answers at once.
  let answerDelayMs = 0;
  const cors = new CorsPolicy([...APP_ORIGINS, ...settings.extraOrigins]);
  const channel = new PushChannel({
    isKnownUser: (userId) => sessions.isKnownUser(userId),
    onAttempt: (path, outcome) => requestLog?.addConnection(path, outcome),
  });
  const publisher = new SignalPublisher(currentState, channel);
  const periodicPush = new PeriodicPush(settings.pushIntervalMs, channel, publisher);
  const api = createApi({
    state: currentState,
    sessions,
    analysis: new AnalysisRunner(currentState, publisher, timers),
  });
  const control =
    requestLog &&
    createControlApi({
      scripts,
      log: requestLog,
      channel,
      publisher,
      resetState: () => (state = new DemoState(account)),
      delayAnswers: (ms) => (answerDelayMs = ms),
    });

  async function answer(req: IncomingMessage, res: ServerResponse): Promise<Reply> {
    const method = req.method ?? 'GET';
    const url = parseUrl(req.url ?? '/');
    const path = url.pathname;
    const isControl = path === CONTROL_ROOT || path.startsWith(`${CONTROL_ROOT}/`);

    if (isControl) {
      // Not logged, not scripted, and no CORS: pages must never read the log, which holds tokens.
      if (!control) throw new HttpError(404, 'Not Found');
      const refusal = controlRefusal(method, req.headers, port);
      if (refusal) throw refusal;
      // Tests script answers and frames of several megabytes through the control interface.
      return control(method, path.slice(CONTROL_ROOT.length), await readBodyText(req, CONTROL_MAX_BODY_BYTES));
    }

    const bodyText = await readBodyText(req);

    requestLog?.addRequest(method, req.url ?? path, req.headers, bodyText);
    if (answerDelayMs > 0) await timers.wait(answerDelayMs);
    cors.apply(req, res);
    const script = scripts.take(method, path, req.url ?? path);
    if (script) {
      await timers.wait(script.delayMs);
      return script.reply;
    }
    if (isPreflight(req)) return { status: 204 };
    if (method === 'GET' && path === CHART_SCRIPT_PATH) {
      return { status: 200, text: WIDGET_SCRIPT, contentType: 'text/javascript; charset=utf-8' };
    }
    if (path === API_ROOT || path.startsWith(`${API_ROOT}/`)) {
      return api({
        method,
        path: path.slice(API_ROOT.length),
        query: url.searchParams,
        authorization: req.headers.authorization,
        bodyText,
      });
    }
    throw new HttpError(404, 'Not Found');
  }

  const server = createServer((req, res) => {
    res.on('finish', () => log(`${req.method} ${(req.url ?? '').split('?')[0]} ${res.statusCode}`));
    answer(req, res)
      .catch((error: unknown) => failure(error, log))
      .then((reply) => send(res, reply))
      // Only a scripted answer with unsendable headers gets here; the client sees a dropped connection.
      .catch(() => res.destroy());
  });
  server.on('upgrade', (req, socket, head) => {
    if (answerDelayMs === 0) return channel.handleUpgrade(req, socket, head);
    // A client that gives up meanwhile resets only its own connection.
    socket.on('error', () => socket.destroy());
    timers.after(answerDelayMs, () => {
      if (!socket.destroyed) channel.handleUpgrade(req, socket, head);
    });
  });

  const listen = (at: number) =>
    new Promise<void>((resolve, reject) => {
      server.once('error', reject);
      server.listen(at, settings.host, () => {
        server.off('error', reject);
        resolve();
      });
    });
  const stopListening = () => {
    const closed = new Promise<void>((resolve) => server.close(() => resolve()));
    server.closeAllConnections();
    return closed;
  };
  await listen(settings.port);
  const port = (server.address() as AddressInfo).port;

  return {
    url: `http://${settings.host}:${port}`,
    port,
    interrupt() {
      channel.cutAll();
      return stopListening();
    },
    resume: () => listen(port),
    async close() {
      periodicPush.stop();
      timers.cancelAll();
      channel.close();
      await stopListening();
    },
  };
}

function parseUrl(target: string): URL {
  try {
    return new URL(target, 'http://service.invalid');
  } catch {
    throw new HttpError(400, 'Bad request target');
  }
}

function failure(error: unknown, log: (line: string) => void): Reply {
  if (error instanceof HttpError) return json({ detail: error.message }, error.status);
  log(`internal error: ${error instanceof Error ? error.message : String(error)}`);
  return json({ detail: 'Internal server error' }, 500);
}
