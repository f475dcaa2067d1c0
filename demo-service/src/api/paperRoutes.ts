import { invalid, notFound } from '../http/httpError.ts';
import { json } from '../http/reply.ts';
import { asObject, pathId, queryWholeNumber, requireNumber, requireOneOf } from '../http/validate.ts';
import { CLOSING_STATUSES } from '../data/paper.ts';
import { forUser, type ApiDeps, type ApiRouter } from './context.ts';

export function addPaperRoutes(router: ApiRouter, { state }: ApiDeps): void {
  router
    .add(
      'GET',
      '/paper/balance',
      forUser(() => json(state().paper.balance())),
    )
    .add(
      'GET',
      '/paper/trades',
      forUser(({ query }) => json(state().paper.list(query.get('status') || undefined))),
    )
    .add(
      'POST',
      '/paper/from-signal/:id',
      forUser(({ params, query }) => {
        const signal = state().signals.find(pathId(params.id, 'Signal'));
        if (!signal) throw notFound('Signal');
        return json(state().paper.open(signal, queryWholeNumber(query, 'size_usdt', 100, 1, 1_000_000)), 201);
      }),
    )
    .add(
      'POST',
      '/paper/:id/close',
      forUser(({ params, body }) => {
        const request = asObject(body());
        const exitPrice = requireNumber(request.exit_price, 'exit_price');
        if (exitPrice <= 0) throw invalid('exit_price must be above 0');
        const status = requireOneOf(request.status ?? 'CLOSED', CLOSING_STATUSES, 'status');
        return json(state().paper.close(pathId(params.id, 'Trade'), exitPrice, status));
      }),
    );
}
