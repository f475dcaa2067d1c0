// The demo account's profile and watchlists.
import { invalid, notFound } from '../http/httpError.ts';

const CHANNELS = ['telegram', 'discord', 'email'] as const;
const MAX_WATCHLIST_SYMBOLS = 50;

export interface Profile {
  id: number;
  username: string;
  email: string;
  telegram_chat_id: string | null;
  discord_webhook: string | null;
  notification_channels: string[];
  auto_trade_enabled: boolean;
  risk_per_trade: number;
  /** Whether exchange credentials were given; the credentials themselves are never kept or returned. */
  has_binance_keys: boolean;
  created_at: string;
}

export interface Watchlist {
  id: number;
  name: string;
  symbols: string[];
}

export class UserStore {
  private profile: Profile;
  private readonly watchlists: Watchlist[] = [
    { id: 1, name: 'Main', symbols: ['BTC/USDT', 'ETH/USDT', 'SOL/USDT', 'XAU/USD', 'EUR/USD'] },
    { id: 2, name: 'Forex', symbols: ['EUR/USD', 'GBP/USD', 'USD/JPY'] },
  ];

  constructor(account: { userId: number; username: string; email: string }) {
    this.profile = {
      id: account.userId,
      username: account.username,
      email: account.email,
      telegram_chat_id: null,
      discord_webhook: null,
      notification_channels: ['email'],
      auto_trade_enabled: false,
      risk_per_trade: 0.02,
      has_binance_keys: false,
      created_at: '2024-01-15T09:30:00Z',
    };
  }

  getProfile(): Profile {
    return structuredClone(this.profile);
  }

  /** Applies the members that are present; a member sent as null leaves its value as it was. */
  updateProfile(changes: Record<string, unknown>): Profile {
    const next = structuredClone(this.profile);
    const { risk_per_trade: risk, notification_channels: channels } = changes;
    if (risk !== undefined && risk !== null) {
      if (typeof risk !== 'number' || !(risk > 0 && risk <= 1))
        throw invalid('risk_per_trade must be a fraction above 0 and at most 1');
      next.risk_per_trade = risk;
    }
    if (channels !== undefined && channels !== null) {
      if (
        !Array.isArray(channels) ||
        !channels.every((channel) => (CHANNELS as readonly unknown[]).includes(channel))
      ) {
        throw invalid(`notification_channels must list only ${CHANNELS.join(', ')}`);
      }
      next.notification_channels = [...new Set(channels as string[])];
    }
    next.telegram_chat_id = textOr(changes.telegram_chat_id, 'telegram_chat_id', next.telegram_chat_id);
    next.discord_webhook = textOr(changes.discord_webhook, 'discord_webhook', next.discord_webhook);
    if (changes.auto_trade_enabled !== undefined && changes.auto_trade_enabled !== null) {
      if (typeof changes.auto_trade_enabled !== 'boolean') throw invalid('auto_trade_enabled must be true or false');
      next.auto_trade_enabled = changes.auto_trade_enabled;
    }
    const key = textOr(changes.binance_api_key, 'binance_api_key', null);
    const secret = textOr(changes.binance_api_secret, 'binance_api_secret', null);
    if (key !== null || secret !== null) next.has_binance_keys = true;
    this.profile = next;
    return structuredClone(next);
  }

  getWatchlists(): Watchlist[] {
    return structuredClone(this.watchlists);
  }

  updateWatchlist(id: number, name: unknown, symbols: unknown): Watchlist {
    const watchlist = this.watchlists.find((candidate) => candidate.id === id);
    if (!watchlist) throw notFound('Watchlist');
    if (typeof name !== 'string' || name.trim() === '') throw invalid('name must be a non-empty text');
    if (!Array.isArray(symbols) || !symbols.every((symbol) => typeof symbol === 'string' && symbol.trim() !== '')) {
      throw invalid('symbols must be a list of non-empty texts');
    }
    if (symbols.length > MAX_WATCHLIST_SYMBOLS)
      throw invalid(`A watchlist holds at most ${MAX_WATCHLIST_SYMBOLS} symbols`);
    watchlist.name = name;
    watchlist.symbols = [...new Set((symbols as string[]).map((symbol) => symbol.trim()))];
    return structuredClone(watchlist);
  }
}

function textOr(value: unknown, name: string, fallback: string | null): string | null {
  if (value === undefined || value === null) return fallback;
  if (typeof value !== 'string') throw invalid(`${name} must be a text`);
  return value;
}
