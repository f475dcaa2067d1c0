import axios, { isAxiosError } from 'axios';
import { apiBaseUrl } from './serviceInUse';
import { forgetSession, storedToken } from './identity';
import { parseOrderedJson } from './orderedJson';
import { asRecord, asString } from './read';
import { reloadDocument } from './reload';
import { reportServiceAnswered, reportServiceUnreachable } from './serviceStatus';
import { noteSessionExpired } from './sessionExpiry';

/**
 * A failed request: the status and decoded body when the service answered, neither
 * after a time-out or network failure (`timedOut` tells those two apart). Unlike an
 * axios error it holds no request config, so logging it cannot reveal the bearer token
 * or a request body.
 */
export class RequestError extends Error {
  status?: number;
  body?: unknown;
  timedOut: boolean;

  constructor(message: string, status?: number, body?: unknown, timedOut = false) {
    super(message);
    this.status = status;
    this.body = body;
    this.timedOut = timedOut;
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
  // The only adapter the build carries.
  adapter: 'xhr',
  // Every path is joined to the base, so "//x" cannot send the bearer token to another host.
  allowAbsoluteUrls: false,
  timeout: 15000,
  transformResponse: [decodeBody],
});

// The service and the token are read for every request, so a change of either takes effect at once.
apiClient.interceptors.request.use((config) => {
  config.baseURL = apiBaseUrl();
  const token = storedToken();
  if (token) config.headers.Authorization = `Bearer ${token}`;
  return config;
});

/** The sign-in request: its 401 means a wrong e-mail or password, not a rejected session. */
export const SIGN_IN_PATH = '/auth/login';

// Requests are never cancelled, so an aborted one is one that ran out of time.
const TIME_OUT_CODES = new Set(['ECONNABORTED', 'ETIMEDOUT']);

apiClient.interceptors.response.use(
  (response) => {
    reportServiceAnswered();
    return response;
  },
  (error: unknown) => {
    const response = isAxiosError(error) ? error.response : undefined;
    // A failed sign-in keeps the screen as typed, so that its message can be read.
    if (response?.status === 401 && response.config.url !== SIGN_IN_PATH) {
      // Only a request that carried a token can have found the session expired.
      if (response.config.headers?.Authorization) noteSessionExpired();
      forgetSession();
      reloadDocument();
    }
    if (!response || response.status >= 500) reportServiceUnreachable();
    const timedOut = !response && isAxiosError(error) && TIME_OUT_CODES.has(error.code ?? '');
    throw new RequestError(
      error instanceof Error ? error.message : 'Request failed',
      response?.status,
      response?.data,
      timedOut,
    );
  },
);
