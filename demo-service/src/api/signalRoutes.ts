import { notFound } from '../http/httpError.ts';
import { json } from '../http/reply.ts';
import { pathId, queryWholeNumber } from '../http/validate.ts';
import { forUser, type ApiDeps, type ApiRouter } from './context.ts';

export function addSignalRoutes(router: ApiRouter, { state, analysis }: ApiDeps): void {
  router
    .add(
      'GET',
      '/signals/latest',
      forUser(({ query }) => {
        const limit = queryWholeNumber(query, 'limit', 20, 1, 500);
        const symbol = query.get('symbol') || undefined;
        return json(state().signals.latest(limit, symbol));
      }),
    )
    .add(
      'POST',
      '/signals/:id/execute',
      forUser(({ params }) => {
        const id = pathId(params.id, 'Signal');
        if (!state().signals.markExecuted(id)) throw notFound('Signal');
        return json({ message: 'Signal marked as executed', signal_id: id });
      }),
    )
    .add(
      'POST',
      '/signals/trigger',
      forUser(({ userId }) => json(analysis.start(userId), 202)),
    )
    .add(
      'POST',
      '/signals/trigger/now',
      forUser(async ({ userId, query }) => json(await analysis.runNow(userId, query.get('symbol') || undefined))),
    );
}
