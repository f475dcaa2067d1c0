// Everything the demo account has on the service; it lives for the life of the process (or until a test resets it).
import { AlertBook } from './alerts.ts';
import { PaperBook } from './paper.ts';
import { generatePerformance, generateRankings, type Ranking } from './performance.ts';
import { Random } from './random.ts';
import { SignalStore } from './signals.ts';
import { UserStore } from './users.ts';

export interface AccountIdentity {
  userId: number;
  username: string;
  email: string;
}

export class DemoState {
  readonly random = new Random();
  readonly signals = new SignalStore(this.random);
  readonly paper = new PaperBook(this.random, this.signals.latest(30));
  readonly users: UserStore;
  readonly alerts = new AlertBook();
  readonly rankings: readonly Ranking[] = generateRankings(this.random);
  readonly performance = generatePerformance(this.random);

  constructor(account: AccountIdentity) {
    this.users = new UserStore(account);
  }
}
