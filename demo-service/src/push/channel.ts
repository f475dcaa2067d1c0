// The push channel: one or more WebSockets per user at /ws/{userId}; the service only ever sends on them.
import type { IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';
import { WebSocketServer, type WebSocket } from 'ws';

export type DropMode = 'close' | 'terminate';

export interface ChannelOptions {
  isKnownUser(userId: number): boolean;
  /** Told of every connection attempt, accepted or not. */
  onAttempt?(path: string, accepted: boolean): void;
}

const CHANNEL_PATH = /^\/ws\/(\d{1,15})$/;

export class PushChannel {
  private readonly server = new WebSocketServer({ noServer: true });
  private readonly sockets = new Map<number, Set<WebSocket>>();
  private readonly refusedUntil = new Map<number, number>();

  constructor(private readonly options: ChannelOptions) {}

  handleUpgrade(req: IncomingMessage, socket: Duplex, head: Buffer): void {
    const path = req.url ?? '';
    const match = CHANNEL_PATH.exec(path.split('?')[0]!);
    const userId = match ? Number(match[1]) : 0;
    if (!match || !this.options.isKnownUser(userId)) {
      this.reject(path, socket, '404 Not Found');
    } else if ((this.refusedUntil.get(userId) ?? 0) > Date.now()) {
      this.reject(path, socket, '503 Service Unavailable');
    } else {
      this.options.onAttempt?.(path, true);
      this.server.handleUpgrade(req, socket, head, (ws) => this.register(userId, ws));
    }
  }

  /** Sends one text frame to every open socket of the user; returns how many got it. */
  send(userId: number, text: string): number {
    const open = [...(this.sockets.get(userId) ?? [])].filter((ws) => ws.readyState === ws.OPEN);
    for (const ws of open) ws.send(text);
    return open.length;
  }

  connectedUsers(): number[] {
    return [...this.sockets.keys()];
  }

  openSockets(userId: number): number {
    return this.sockets.get(userId)?.size ?? 0;
  }

  /** Ends the user's sockets, politely (close frame) or abruptly (no close frame). */
  drop(userId: number, mode: DropMode, code = 1001): number {
    const userSockets = [...(this.sockets.get(userId) ?? [])];
    for (const ws of userSockets) {
      if (mode === 'close') ws.close(code, 'Dropped by the service');
      else ws.terminate();
    }
    return userSockets.length;
  }

  /** Turns away the user's new connections for a while. */
  refuse(userId: number, durationMs: number): void {
    this.refusedUntil.set(userId, Date.now() + durationMs);
  }

  clearRefusals(): void {
    this.refusedUntil.clear();
  }

  close(): void {
    for (const userSockets of this.sockets.values()) for (const ws of userSockets) ws.terminate();
    this.sockets.clear();
    this.server.close();
  }

  private reject(path: string, socket: Duplex, status: string): void {
    this.options.onAttempt?.(path, false);
    socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
  }

  private register(userId: number, ws: WebSocket): void {
    const userSockets = this.sockets.get(userId) ?? new Set<WebSocket>();
    userSockets.add(ws);
    this.sockets.set(userId, userSockets);
    ws.on('close', () => {
      userSockets.delete(ws);
      if (userSockets.size === 0 && this.sockets.get(userId) === userSockets) this.sockets.delete(userId);
    });
    // A client that vanishes mid-frame only ends its own socket.
    ws.on('error', () => ws.terminate());
  }
}
