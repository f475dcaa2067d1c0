import { ALERT_CONDITIONS } from '../data/alerts.ts';
import { invalid } from '../http/httpError.ts';
import { json, noContent } from '../http/reply.ts';
import { asObject, optionalText, pathId, requireNumber, requireOneOf, requireText } from '../http/validate.ts';
import { forUser, type ApiDeps, type ApiRouter } from './context.ts';

export function addAlertRoutes(router: ApiRouter, { state }: ApiDeps): void {
  router
    .add(
      'GET',
      '/alerts/',
      forUser(() => json(state().alerts.list())),
    )
    .add(
      'POST',
      '/alerts/',
      forUser(({ body }) => {
        const request = asObject(body());
        const targetPrice = requireNumber(request.target_price, 'target_price');
        if (targetPrice < 0) throw invalid('target_price must not be negative');
        const alert = state().alerts.add({
          symbol: requireText(request.symbol, 'symbol').trim(),
          condition: requireOneOf(request.condition, ALERT_CONDITIONS, 'condition'),
          target_price: targetPrice,
          note: optionalText(request.note, 'note'),
        });
        return json(alert, 201);
      }),
    )
    .add(
      'DELETE',
      '/alerts/:id',
      forUser(({ params }) => {
        state().alerts.remove(pathId(params.id, 'Alert'));
        return noContent();
      }),
    )
    .add(
      'PATCH',
      '/alerts/:id/toggle',
      forUser(({ params }) => json(state().alerts.toggle(pathId(params.id, 'Alert')))),
    );
}
