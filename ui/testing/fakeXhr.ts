// Test double for XMLHttpRequest: axios's real browser adapter runs against it, so
// tests see the exact URL, headers and body that would go on the wire.
export class FakeXhr {
  method = '';
  url = '';
  timeout = 0;
  body: unknown;
  headers: Record<string, string> = {};
  status = 0;
  statusText = '';
  responseText = '';
  onloadend: (() => void) | null = null;
  onerror: ((event?: unknown) => void) | null = null;
  ontimeout: (() => void) | null = null;
  onabort: (() => void) | null = null;

  open(method: string, url: string) {
    this.method = method;
    this.url = url;
  }

  setRequestHeader(name: string, value: string) {
    this.headers[name.toLowerCase()] = value;
  }

  getAllResponseHeaders() {
    return '';
  }

  send(body: unknown) {
    this.body = body;
    sent.push(this);
    unanswered.add(this);
    wake?.();
  }

  /** The request ends without an answer, as a time-out or a network failure would end it. */
  timeOut() {
    unanswered.delete(this);
    this.ontimeout?.();
  }

  failNetwork() {
    unanswered.delete(this);
    this.onerror?.({});
  }

  respond(status: number, text = '') {
    unanswered.delete(this);
    this.status = status;
    this.responseText = text;
    this.onloadend?.();
  }
}

const sent: FakeXhr[] = [];
const unanswered = new Set<FakeXhr>();

/** Requests sent and not answered yet, oldest first. */
export const pendingRequests = (): FakeXhr[] => Array.from(unanswered);

/** Requests sent since the last call and never answered, as "METHOD url"; forgets them. */
export function takeUnanswered(): string[] {
  const left = Array.from(unanswered, (request) => `${request.method} ${request.url}`);
  unanswered.clear();
  sent.length = 0;
  return left;
}
let wake: (() => void) | undefined;

/** The next request that reaches the wire, in sending order. */
export async function nextRequest(): Promise<FakeXhr> {
  while (!sent.length) await new Promise<void>((resolve) => (wake = resolve));
  return sent.shift()!;
}

/** Sends `call`, answers its request with `status` and `text`, and gives the request and the outcome. */
export async function exchange<T>(call: () => Promise<T>, status = 200, text = '') {
  const outcome = call().then(
    (value) => ({ value, error: undefined }),
    (error: unknown) => ({ value: undefined, error }),
  );
  const request = await nextRequest();
  request.respond(status, text);
  return { request, ...(await outcome) };
}
