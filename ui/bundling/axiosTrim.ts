import { readFileSync } from 'node:fs';
import type { Plugin } from 'vite';
import { dropMembers } from './cuts.js';
import { uiPackageUse } from './packageUse.js';
import { assertRelease, packageDir } from './release.js';

// Each entry was checked against this release and against how `api/client.ts` uses axios: one
// instance, the XMLHttpRequest adapter, plain objects sent as JSON, default query encoding and
// interceptors, with the instance's own answer decoder.
const AXIOS_RELEASE = '1.16.1';

const leftOut = (what: string) => `() => { throw new Error('axios: ${what} is left out of this build'); }`;

/** Modules replaced whole, with the axios export each replacement empties. */
const STUBS = new Map<string, { code: string; empties?: string }>([
  // "Not supported here", which is how axios passes over an adapter; the client asks for XMLHttpRequest.
  ['lib/adapters/fetch.js', { code: 'export const getFetch = () => false;' }],
  // Names for status numbers, only ever exported.
  ['lib/helpers/HttpStatusCode.js', { code: 'export default {};', empties: 'HttpStatusCode' }],
  // Requests are never cancelled, so none carries a cancel token.
  ['lib/cancel/CancelToken.js', { code: 'export default undefined;', empties: 'CancelToken' }],
  // For form bodies; every body is a plain object sent as JSON.
  ['lib/helpers/formDataToJSON.js', { code: `export default ${leftOut('reading a form')};`, empties: 'formToJSON' }],
  // For bodies sent as application/x-www-form-urlencoded, a type no request sets.
  ['lib/helpers/toURLEncodedForm.js', { code: `export default ${leftOut('a URL-encoded body')};` }],
  // For upload and download progress handlers, which no request sets.
  ['lib/helpers/progressEventReducer.js', { code: `export const progressEventReducer = ${leftOut('progress')};` }],
]);

/** Members removed from the object literals and classes of modules the client does reach. */
const CUTS = new Map<string, string[]>([
  // Helpers no module in the build calls; `toJSONObject` only served `AxiosError`'s `toJSON`.
  [
    'lib/utils.js',
    [
      ...['isEmptyObject', 'isRequest', 'isHeaders', 'isAsyncFn', 'isThenable', 'isContextDefined', 'kindOf'],
      ...['kindOfTest', 'stripBOM', 'inherits', 'forEachEntry', 'matchAll', 'hasOwnProperty', 'noop'],
      ...['toFiniteNumber', 'toJSONObject', 'global', 'setImmediate', 'asap'],
    ],
  ],
  // The instance decodes answers itself, so the default decoder never runs.
  ['lib/defaults/index.js', ['transformResponse']],
  // The XSRF check only ever reads a cookie.
  ['lib/helpers/cookies.js', ['write', 'remove']],
  // The client turns every axios error into its own before anything could serialise it.
  ['lib/core/AxiosError.js', ['toJSON']],
  // The client never asks for a request's address.
  ['lib/core/Axios.js', ['getUri']],
  // The client adds its interceptors once and keeps them.
  ['lib/core/InterceptorManager.js', ['eject', 'clear']],
]);

/**
 * Leaves out of the build the parts of axios that the API client never reaches. The dev server
 * and the unit tests use axios whole.
 */
export function axiosTrim(uiRoot: string): Plugin {
  return {
    name: 'axios-trim',
    apply: 'build',
    enforce: 'pre',
    buildStart() {
      const use = uiPackageUse(uiRoot, ['axios']).get('axios');
      if (use === 'all') this.error('the UI uses axios in a way the build cannot follow, so nothing can be left out');
      const emptied = [...STUBS.values()].flatMap(({ empties }) => (empties && use?.has(empties) ? [empties] : []));
      if (emptied.length > 0) this.error(`the UI reads ${emptied.join(', ')} from axios, which the build leaves out`);
    },
    load(id) {
      const dir = packageDir(id, 'axios');
      const file = dir && id.replaceAll('\\', '/').slice(dir.length);
      const stub = file ? STUBS.get(file) : undefined;
      const members = file ? CUTS.get(file) : undefined;
      if (!stub && !members) return null;
      assertRelease(id, 'axios', AXIOS_RELEASE);
      return stub ? stub.code : dropMembers(readFileSync(id, 'utf8'), members ?? []);
    },
  };
}
