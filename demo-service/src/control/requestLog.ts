// What reached the service, for tests to inspect. Holds bearer tokens: it is answered to tests only, never printed.
import type { IncomingHttpHeaders } from 'node:http';

export interface LoggedRequest {
  method: string;
  /** Path with its query, as sent. */
  path: string;
  headers: IncomingHttpHeaders;
  body: string;
  time: string;
}

export interface LoggedConnection {
  path: string;
  time: string;
  accepted: boolean;
}

export class RequestLog {
  private requests: LoggedRequest[] = [];
  private connections: LoggedConnection[] = [];

  addRequest(method: string, path: string, headers: IncomingHttpHeaders, body: string): void {
    this.requests.push({ method, path, headers: { ...headers }, body, time: new Date().toISOString() });
  }

  addConnection(path: string, accepted: boolean): void {
    this.connections.push({ path, time: new Date().toISOString(), accepted });
  }

  snapshot(): { requests: LoggedRequest[]; connections: LoggedConnection[] } {
    return { requests: [...this.requests], connections: [...this.connections] };
  }

  clear(): void {
    this.requests = [];
    this.connections = [];
  }
}
