import { RequestError } from './client';

/**
 * A service path whose interpolated values (ids from earlier answers or pushes) each stay one
 * path segment: "/", "?", "#", "%" and the rest are escaped, so no value can reach another route.
 */
export function servicePath(parts: TemplateStringsArray, ...values: (number | string)[]): string {
  return parts.reduce((path, part, i) => path + segment(values[i - 1]!) + part);
}

function segment(value: number | string): string {
  const text = String(value);
  // A URL parser resolves "." and ".." as steps in the path, and an empty
  // segment names another route: none of them can stand for an id.
  if (text === '' || text === '.' || text === '..') throw new RequestError('Not a valid id for a request path');
  try {
    return encodeURIComponent(text);
  } catch {
    // A lone surrogate has no UTF-8 form.
    throw new RequestError('Not a valid id for a request path');
  }
}
