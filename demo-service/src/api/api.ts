// The service's REST interface under /api: routing first, then the bearer token, then the handler.
import { parseJsonBody } from '../http/body.ts';
import { HttpError } from '../http/httpError.ts';
import { Router } from '../http/router.ts';
import { json, type Reply } from '../http/reply.ts';
import { addAlertRoutes } from './alertRoutes.ts';
import { addAnalyticsRoutes } from './analyticsRoutes.ts';
import { addAuthRoutes } from './authRoutes.ts';
import type { ApiDeps, ApiRoute, RequestContext } from './context.ts';
import { addPaperRoutes } from './paperRoutes.ts';
import { addSignalRoutes } from './signalRoutes.ts';
import { addUserRoutes } from './userRoutes.ts';

export const API_ROOT = '/api';

export interface ApiRequest {
  method: string;
  /** Path below /api, without the query. */
  path: string;
  query: URLSearchParams;
  authorization: string | undefined;
  bodyText: string;
}

export type Api = (request: ApiRequest) => Promise<Reply>;

export function createApi(deps: ApiDeps): Api {
  // Readiness probe for scripts that start the service.
  const router = new Router<ApiRoute>().add('GET', '/health', { public: true, handle: () => json({ status: 'ok' }) });
  for (const addRoutes of [
    addAuthRoutes,
    addSignalRoutes,
    addAnalyticsRoutes,
    addAlertRoutes,
    addPaperRoutes,
    addUserRoutes,
  ]) {
    addRoutes(router, deps);
  }

  return async ({ method, path, query, authorization, bodyText }) => {
    const match = router.match(method, path);
    if (match.kind === 'none') throw new HttpError(404, 'Not Found');
    if (match.kind === 'wrong-method') throw new HttpError(405, 'Method Not Allowed');

    const ctx: RequestContext = { params: match.params, query, body: () => parseJsonBody(bodyText) };
    const route = match.handler;
    if (route.public) return route.handle(ctx);

    if (authorization === undefined) throw new HttpError(401, 'Not authenticated');
    const userId = deps.sessions.userFor(authorization);
    if (userId === undefined) throw new HttpError(401, 'Could not validate credentials');
    return route.handle({ ...ctx, userId });
  };
}
