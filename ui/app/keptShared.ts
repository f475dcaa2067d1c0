// The shared data of the last sign-in, kept in the profile so that a start paints the
// Dashboard before the service answers.
import type { TradingSignal } from '../api';
import { recall, remember } from '../api/lastKnown';
import { readPerformance, readRankings, type AssetRanking, type PerformanceSummary } from '../api/model/analytics';
import { asFields } from '../api/read';
import { readSignals } from '../api/signal';
import type { SignalStore } from './signalStore';

const NAME = 'shared';

/** The newest signals kept: every list and the Paper page's offers have enough to show. */
export const KEPT_SIGNALS = 200;

/** Pushes can come many a second; the signals are written at most this often. */
export const WRITE_GAP_MS = 5000;

export interface KeptShared {
  /** Newest first. */
  signals: TradingSignal[];
  rankings: AssetRanking[];
  performance?: PerformanceSummary;
  savedAt: Date;
}

/** What the last sign-in of this user kept, read as the service's answers are. */
export function recallShared(): KeptShared | undefined {
  const kept = recall(NAME);
  if (!kept) return undefined;
  const fields = asFields(kept.data);
  return {
    signals: readSignals(fields.signals).slice(0, KEPT_SIGNALS),
    rankings: readRankings(fields),
    performance: readPerformance(fields.performance),
    savedAt: kept.savedAt,
  };
}

/**
 * Keeps one sign-in's shared data in the profile while it is followed: once a full answer has
 * come, after it and after every change of the signals, at most every WRITE_GAP_MS, and at
 * once when the page is hidden or left. Nothing is written before that answer, so data kept
 * from the last run is never saved again as if it were new.
 */
export class SharedKeeper {
  private answer?: { rankings: AssetRanking[]; performance?: PerformanceSummary };
  private following = false;
  private timer?: ReturnType<typeof setTimeout>;
  private writtenAt = -Infinity;
  private stopFollowing = () => {};

  constructor(private readonly store: SignalStore) {}

  answered(rankings: AssetRanking[], performance: PerformanceSummary | undefined): void {
    this.answer = { rankings, performance };
    this.soon();
  }

  follow(): void {
    if (this.following) return;
    this.following = true;
    const unsubscribe = this.store.subscribe(this.soon);
    const onHidden = () => {
      if (document.visibilityState === 'hidden') this.flush();
    };
    window.addEventListener('pagehide', this.flush);
    document.addEventListener('visibilitychange', onHidden);
    this.stopFollowing = () => {
      unsubscribe();
      window.removeEventListener('pagehide', this.flush);
      document.removeEventListener('visibilitychange', onHidden);
    };
  }

  /** Nothing more is written, not even what waits: the sign-in is over. */
  stop(): void {
    this.following = false;
    this.stopFollowing();
    clearTimeout(this.timer);
    this.timer = undefined;
  }

  private readonly soon = () => {
    if (!this.following || !this.answer || this.timer !== undefined) return;
    this.timer = setTimeout(this.write, Math.max(0, this.writtenAt + WRITE_GAP_MS - Date.now()));
  };

  private readonly flush = () => {
    if (this.timer === undefined) return;
    clearTimeout(this.timer);
    this.write();
  };

  private readonly write = () => {
    this.timer = undefined;
    this.writtenAt = Date.now();
    remember(NAME, { signals: this.store.current().newest(KEPT_SIGNALS), ...this.answer });
  };
}
