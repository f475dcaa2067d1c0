import type { TradingSignal } from '../api';
import { readSignal } from '../api/signal';

export function makeSignal(id: TradingSignal['id'], fields: Partial<TradingSignal> = {}): TradingSignal {
  return {
    id,
    symbol: 'BTC/USDT',
    timeframe: '1h',
    signal_type: 'LONG',
    confidence: 0.82,
    entry_price: 65000.5,
    stop_loss: 64000,
    take_profit_1: 66000,
    take_profit_2: 67000,
    take_profit_3: 68000,
    reasoning: 'Breakout above resistance',
    created_at: '2024-03-01T14:05:00',
    is_executed: false,
    ...fields,
  };
}

/** A signal as the reader makes it of the fields the service sent, whatever they hold. */
export function signalFrom(fields: Record<string, unknown>): TradingSignal {
  const signal = readSignal(fields);
  if (!signal) throw new TypeError('not a signal record');
  return signal;
}

/** A promise whose outcome the test decides. */
export function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}
