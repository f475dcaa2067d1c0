// The push channel: one or more WebSockets per user at /ws/{userId}; the service only ever sends on them.
import type { IncomingMessage } from 'node:http';
import type { Duplex } from 'node:stream';
import { WebSocketServer, type WebSocket } from 'ws';

export type DropMode = 'close' | 'terminate';

/** What became of a connection attempt: opened, answered with an error status, or left without an answer. */
export type AttemptOutcome = 'accepted' | 'refused' | 'held';

export interface ChannelOptions {
  isKnownUser(userId: number): boolean;
  /** Told of every connection attempt, whatever became of it. */
  onAttempt?(path: string, outcome: AttemptOutcome): void;
}

const CHANNEL_PATH = /^\/ws\/(\d{1,15})$/;

export class PushChannel {
  private readonly server = new WebSocketServer({ noServer: true });
  private readonly sockets = new Map<number, Set<WebSocket>>();
  private readonly refusedUntil = new Map<number, number>();
  /** Users whose new connections get no answer, and the connections so held. */
  private readonly hanging = new Set<number>();
  private readonly held = new Set<Duplex>();
  /** Users whose sockets stay open but are sent nothing. */
  private readonly frozen = new Set<number>();

  constructor(private readonly options: ChannelOptions) {}

  handleUpgrade(req: IncomingMessage, socket: Duplex, head: Buffer): void {
    const path = req.url ?? '';
    const match = CHANNEL_PATH.exec(path.split('?')[0]!);
    const userId = match ? Number(match[1]) : 0;
    if (!match || !this.options.isKnownUser(userId)) {
      this.reject(path, socket, '404 Not Found');
    } else if ((this.refusedUntil.get(userId) ?? 0) > Date.now()) {
      this.reject(path, socket, '503 Service Unavailable');
    } else if (this.hanging.has(userId)) {
      this.hold(path, socket);
    } else {
      this.options.onAttempt?.(path, 'accepted');
      this.server.handleUpgrade(req, socket, head, (ws) => this.register(userId, ws));
    }
  }

  /** Sends one text frame to every open socket of the user; returns how many got it. */
  send(userId: number, text: string): number {
    if (this.frozen.has(userId)) return 0;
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

  /**
   * While on, the user's new connections are taken and never answered, as by a listener that
   * hangs. Turning it off answers later ones; those already held stay so until their client gives up.
   */
  hang(userId: number, on: boolean): void {
    if (on) this.hanging.add(userId);
    else this.hanging.delete(userId);
  }

  /** While on, the user's sockets stay open and the frames meant for them are lost. */
  freeze(userId: number, on: boolean): void {
    if (on) this.frozen.add(userId);
    else this.frozen.delete(userId);
  }

  /** Ends refusals, hangs and freezes. */
  clearFaults(): void {
    this.refusedUntil.clear();
    this.hanging.clear();
    this.frozen.clear();
  }

  /** Cuts every socket and held connection, as a service that stops does. */
  cutAll(): void {
    for (const userSockets of this.sockets.values()) for (const ws of userSockets) ws.terminate();
    this.sockets.clear();
    for (const socket of this.held) socket.destroy();
    this.held.clear();
  }

  close(): void {
    this.cutAll();
    this.server.close();
  }

  private reject(path: string, socket: Duplex, status: string): void {
    this.options.onAttempt?.(path, 'refused');
    socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
  }

  private hold(path: string, socket: Duplex): void {
    this.options.onAttempt?.(path, 'held');
    this.held.add(socket);
    socket.on('close', () => this.held.delete(socket));
    // The client giving up may reset the connection; that ends only this one.
    socket.on('error', () => socket.destroy());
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
