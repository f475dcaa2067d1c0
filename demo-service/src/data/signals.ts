import { instrumentFor, SIGNAL_SYMBOLS, SIGNAL_TIMEFRAMES } from './instruments.ts';
import { round, type Random } from './random.ts';
import { reasoningFor, type Direction } from './reasoning.ts';

export interface TradingSignal {
  id: number;
  symbol: string;
  timeframe: string;
  signal_type: Direction;
  confidence: number;
  entry_price: number;
  stop_loss: number | null;
  take_profit_1: number | null;
  take_profit_2: number | null;
  take_profit_3: number | null;
  reasoning: string;
  created_at: string;
  is_executed: boolean;
}

const HISTORY_SIZE = 40;
const HISTORY_SPAN_MS = 48 * 3600 * 1000;
const TAKE_PROFIT_MULTIPLES = [1.5, 2.5, 4] as const;

/** Every signal of the demo account, newest first; ids only grow, whether a signal is listed or pushed. */
export class SignalStore {
  private readonly signals: TradingSignal[] = [];
  private lastId = 0;

  constructor(
    private readonly random: Random,
    now = Date.now(),
  ) {
    for (let i = HISTORY_SIZE - 1; i >= 0; i--) {
      const createdAt = now - (i / HISTORY_SIZE) * HISTORY_SPAN_MS - this.random.int(0, 20) * 60_000;
      // Every eighth one is neutral, so the first page of the history always shows one.
      const direction = i % 8 === 3 ? 'NEUTRAL' : undefined;
      const signal = generateSignal(
        this.random,
        ++this.lastId,
        this.random.pick(SIGNAL_SYMBOLS),
        new Date(createdAt),
        direction,
      );
      signal.is_executed = i > 5 && this.random.chance(0.3);
      this.signals.unshift(signal);
    }
  }

  /** A new signal, stored at the head of the list. */
  create(symbol: string = this.random.pick(SIGNAL_SYMBOLS), createdAt = new Date()): TradingSignal {
    const signal = generateSignal(this.random, ++this.lastId, symbol, createdAt);
    this.signals.unshift(signal);
    return signal;
  }

  latest(limit: number, symbol?: string): TradingSignal[] {
    const matching = symbol === undefined ? this.signals : this.signals.filter((signal) => signal.symbol === symbol);
    return matching.slice(0, limit).map((signal) => ({ ...signal }));
  }

  find(id: number): TradingSignal | undefined {
    const signal = this.signals.find((candidate) => candidate.id === id);
    return signal && { ...signal };
  }

  markExecuted(id: number): boolean {
    const signal = this.signals.find((candidate) => candidate.id === id);
    if (signal) signal.is_executed = true;
    return signal !== undefined;
  }
}

function generateSignal(
  random: Random,
  id: number,
  symbol: string,
  createdAt: Date,
  forced?: Direction,
): TradingSignal {
  const instrument = instrumentFor(symbol);
  const direction: Direction = forced ?? (random.chance(0.12) ? 'NEUTRAL' : random.chance(0.53) ? 'LONG' : 'SHORT');
  const timeframe = random.pick(SIGNAL_TIMEFRAMES);
  const entry = instrument.price * random.between(0.97, 1.03);
  const distance = entry * instrument.stopDistance * random.between(0.8, 1.3);
  const price = (value: number): number => round(value, instrument.decimals);
  // Stop-loss below entry and take-profits above for a long, the mirror for a short; a neutral one has no levels.
  const side = direction === 'LONG' ? 1 : -1;
  const level = (multiple: number): number | null =>
    direction === 'NEUTRAL' ? null : price(entry + side * distance * multiple);

  return {
    id,
    symbol,
    timeframe,
    signal_type: direction,
    confidence: round(direction === 'NEUTRAL' ? random.between(0.55, 0.65) : random.between(0.6, 0.95), 3),
    entry_price: price(entry),
    stop_loss: level(-1),
    take_profit_1: level(TAKE_PROFIT_MULTIPLES[0]),
    take_profit_2: level(TAKE_PROFIT_MULTIPLES[1]),
    take_profit_3: level(TAKE_PROFIT_MULTIPLES[2]),
    reasoning: reasoningFor(random, direction, timeframe),
    created_at: createdAt.toISOString(),
    is_executed: false,
  };
}
