import { json } from '../http/reply.ts';
import { asObject, pathId } from '../http/validate.ts';
import { forUser, type ApiDeps, type ApiRouter } from './context.ts';

export function addUserRoutes(router: ApiRouter, { state }: ApiDeps): void {
  router
    .add(
      'GET',
      '/users/me',
      forUser(() => json(state().users.getProfile())),
    )
    .add(
      'PUT',
      '/users/me',
      forUser(({ body }) => json(state().users.updateProfile(asObject(body())))),
    )
    .add(
      'GET',
      '/users/watchlists',
      forUser(() => json(state().users.getWatchlists())),
    )
    .add(
      'PUT',
      '/users/watchlists/:id',
      forUser(({ params, body }) => {
        const request = asObject(body());
        return json(state().users.updateWatchlist(pathId(params.id, 'Watchlist'), request.name, request.symbols));
      }),
    );
}
