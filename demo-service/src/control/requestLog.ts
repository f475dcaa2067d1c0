// What reached the service, for tests to inspect. Holds bearer tokens: it is answered to tests only, never printed.
import type { IncomingHttpHeaders } from 'node:http';
import type { AttemptOutcome } from '../push/channel.ts';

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
  /** Taken and never answered. */
  held: boolean;
}

export class RequestLog {
  private requests: LoggedRequest[] = [];
  private connections: LoggedConnection[] = [];

  addRequest(method: string, path: string, headers: IncomingHttpHeaders, body: string): void {
    this.requests.push({ method, path, headers: { ...headers }, body, time: new Date().toISOString() });
  }

  addConnection(path: string, outcome: AttemptOutcome): void {
    this.connections.push({
      path,
      time: new Date().toISOString(),
      accepted: outcome === 'accepted',
      held: outcome === 'held',
    });
  }

  snapshot(): { requests: LoggedRequest[]; connections: LoggedConnection[] } {
    return { requests: [...this.requests], connections: [...this.connections] };
  }

  clear(): void {
    this.requests = [];
    this.connections = [];
  }
}
