import { describe, expect, it } from 'vitest';
import { RequestError } from './client';
import { refusalReason } from './refusal';

const refused = (body: unknown) => new RequestError('Request failed with status code 422', 422, body);

describe('refusalReason', () => {
  it.each([
    ['a detail text', { detail: 'Vault unavailable' }, 'Vault unavailable'],
    [
      'a validation list',
      {
        detail: [
          { loc: ['body', 'risk_per_trade'], msg: 'Input should be greater than 0', type: 'greater_than' },
          { loc: ['body', 'discord_webhook'], msg: 'Invalid URL' },
        ],
      },
      'Input should be greater than 0; Invalid URL',
    ],
    [
      'a list with unreadable entries',
      { detail: [null, 'x', { msg: 3 }, { msg: ' ' }, { msg: 'Too long' }] },
      'Too long',
    ],
    ['an empty list', { detail: [] }, undefined],
    ['an empty text', { detail: '' }, undefined],
    ['a detail object', { detail: { msg: 'nested' } }, undefined],
    ['no detail', { message: 'nope' }, undefined],
    ['a text body', 'Bad Gateway', undefined],
    ['no body', undefined, undefined],
  ])('reads %s', (_case, body, reason) => {
    expect(refusalReason(refused(body))).toBe(reason);
  });

  it('has nothing to say for a failure that is no request error', () => {
    expect(refusalReason(new Error('boom'))).toBeUndefined();
  });
});
