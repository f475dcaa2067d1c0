import type { Sessions } from '../auth/sessions.ts';
import type { DemoState } from '../data/demoState.ts';
import type { Params, Router } from '../http/router.ts';
import type { Reply } from '../http/reply.ts';
import type { AnalysisRunner } from '../push/analysis.ts';

export interface RequestContext {
  params: Params;
  query: URLSearchParams;
  /** The request body read as JSON; a body that is not JSON is a 400. */
  body(): unknown;
}

export interface UserContext extends RequestContext {
  userId: number;
}

export type ApiRoute =
  | { public: true; handle(ctx: RequestContext): Reply | Promise<Reply> }
  | { public: false; handle(ctx: UserContext): Reply | Promise<Reply> };

export type ApiRouter = Router<ApiRoute>;

/** What the route groups work with. */
export interface ApiDeps {
  state(): DemoState;
  sessions: Sessions;
  analysis: AnalysisRunner;
}

export const forUser = (handle: (ctx: UserContext) => Reply | Promise<Reply>): ApiRoute => ({ public: false, handle });
