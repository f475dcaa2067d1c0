// New signals: stored first, so REST answers know them, then pushed to the user's open sockets.
import type { TradingSignal } from '../data/signals.ts';
import type { DemoState } from '../data/demoState.ts';
import type { PushChannel } from './channel.ts';

export class SignalPublisher {
  constructor(
    private readonly state: () => DemoState,
    private readonly channel: PushChannel,
  ) {}

  /** `delivered`: how many of the user's sockets were sent it. */
  publish(userId: number, symbol?: string): { signal: TradingSignal; delivered: number } {
    const signal = this.state().signals.create(symbol);
    const delivered = this.channel.send(userId, JSON.stringify({ type: 'new_signal', data: signal }));
    return { signal, delivered };
  }
}

/** Pushes one new signal to every connected user at a fixed interval. */
export class PeriodicPush {
  private readonly timer: NodeJS.Timeout | undefined;

  constructor(intervalMs: number, channel: PushChannel, publisher: SignalPublisher) {
    if (intervalMs <= 0) return;
    this.timer = setInterval(() => {
      for (const userId of channel.connectedUsers()) publisher.publish(userId);
    }, intervalMs);
  }

  stop(): void {
    clearInterval(this.timer);
  }
}
