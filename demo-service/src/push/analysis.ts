// On-demand analysis runs: they take a moment, like the live service's, and push what they find.
import type { DemoState } from '../data/demoState.ts';
import type { PendingTimers } from '../pendingTimers.ts';
import type { SignalPublisher } from './publisher.ts';

export const ANALYSIS_DELAY_MS = 1200;

export interface AnalysisResult {
  message: string;
  signals_generated: number;
  symbols_analysed: string[];
}

export class AnalysisRunner {
  constructor(
    private readonly state: () => DemoState,
    private readonly publisher: SignalPublisher,
    private readonly timers: PendingTimers,
  ) {}

  /** Analyses the symbol, or the user's first watchlist, and answers when done. */
  async runNow(userId: number, symbol?: string): Promise<AnalysisResult> {
    await this.timers.wait(ANALYSIS_DELAY_MS);
    return this.analyse(userId, symbol);
  }

  /** Starts a run in the background and answers at once. */
  start(userId: number): { message: string; symbols: string[] } {
    const symbols = this.symbolsFor();
    this.timers.after(ANALYSIS_DELAY_MS, () => this.analyse(userId));
    return { message: `Analysis started for ${symbols.length} symbols`, symbols };
  }

  private analyse(userId: number, symbol?: string): AnalysisResult {
    const random = this.state().random;
    const symbols = symbol === undefined ? this.symbolsFor() : [symbol];
    // Most runs find something; a quiet market now and then gives nothing.
    const found = random.chance(0.15)
      ? []
      : random.shuffle(symbols).slice(0, random.int(1, Math.min(3, symbols.length)));
    for (const foundSymbol of found) this.publisher.publish(userId, foundSymbol);
    return {
      message:
        found.length === 0
          ? `Analysis complete — no new signal on ${symbols.length} symbols`
          : `Analysis complete — ${found.length} new signal${found.length === 1 ? '' : 's'} (${found.join(', ')})`,
      signals_generated: found.length,
      symbols_analysed: symbols,
    };
  }

  private symbolsFor(): string[] {
    return this.state().users.getWatchlists()[0]?.symbols ?? [];
  }
}
