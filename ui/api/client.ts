import axios, { isAxiosError } from 'axios';
import { API_BASE_URL } from '../config';
import { forgetSession, storedToken } from './identity';
import { parseOrderedJson } from './orderedJson';
import { asRecord, asString } from './read';
import { reloadDocument } from './reload';
import { noteSessionExpired } from './sessionExpiry';

/**
 * A failed request: the status and decoded body when the service answered, neither
 * after a time-out or network failure. Unlike an axios error it holds no request
 * config, so logging it cannot reveal the bearer token or a request body.
 */
export class RequestError extends Error {
  status?: number;
  body?: unknown;

  constructor(message: string, status?: number, body?: unknown) {
    super(message);
    this.status = status;
    this.body = body;
  }
}
// On the prototype, so that the stack reads "RequestError" and the error has no extra own member.
RequestError.prototype.name = 'RequestError';

/** The service's `detail` text of a failed request, when it sent one. */
export function errorDetail(error: unknown): string | undefined {
  return (error instanceof RequestError && asString(asRecord(error.body)?.detail)) || undefined;
}

function decodeBody(data: unknown): unknown {
  if (typeof data !== 'string') return data;
  try {
    return parseOrderedJson(data);
  } catch {
    return data;
  }
}

export const apiClient = axios.create({
  baseURL: API_BASE_URL,
  // The only adapter the build carries.
  adapter: 'xhr',
  // Every path is joined to the base, so "//x" cannot send the bearer token to another host.
  allowAbsoluteUrls: false,
  timeout: 15000,
  transformResponse: [decodeBody],
});

// The token is read for every request, so sign-in and sign-out take effect at once.
apiClient.interceptors.request.use((config) => {
  const token = storedToken();
  if (token) config.headers.Authorization = `Bearer ${token}`;
  return config;
});

/** The sign-in request: its 401 means a wrong e-mail or password, not a rejected session. */
export const SIGN_IN_PATH = '/auth/login';

apiClient.interceptors.response.use(undefined, (error: unknown) => {
  const response = isAxiosError(error) ? error.response : undefined;
  // A failed sign-in keeps the screen as typed, so that its message can be read.
  if (response?.status === 401 && response.config.url !== SIGN_IN_PATH) {
    // Only a request that carried a token can have found the session expired.
    if (response.config.headers?.Authorization) noteSessionExpired();
    forgetSession();
    reloadDocument();
  }
  throw new RequestError(error instanceof Error ? error.message : 'Request failed', response?.status, response?.data);
});
