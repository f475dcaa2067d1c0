import { HttpError } from '../http/httpError.ts';
import { json } from '../http/reply.ts';
import { asObject, requireText } from '../http/validate.ts';
import type { ApiDeps, ApiRouter } from './context.ts';

export function addAuthRoutes(router: ApiRouter, { sessions }: ApiDeps): void {
  router.add('POST', '/auth/login', {
    public: true,
    handle(ctx) {
      const body = asObject(ctx.body());
      const signIn = sessions.signIn(requireText(body.email, 'email'), requireText(body.password, 'password'));
      if (!signIn) throw new HttpError(401, 'Invalid email or password');
      return json(signIn);
    },
  });
}
