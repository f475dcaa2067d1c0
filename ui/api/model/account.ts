import { asArray, asBoolean, asFields, asId, asNumber, asRecord, asString } from '../read';

/** Who signed in, as the sign-in answer names them and as it is stored: each field's text form, "" when absent. */
export type Identity = { access_token: string; user_id: string; username: string };

/** The signed-in user's profile; the exchange credentials are never read back. */
export type Profile = {
  username: string;
  email: string;
  telegram_chat_id: string;
  discord_webhook: string;
  notification_channels: string[];
  auto_trade_enabled: boolean;
  /** A fraction (0.02 is 2 %); undefined when the service sent none. */
  risk_per_trade?: number;
};

/** What a save sends, in this member order; members left undefined are not sent. */
export type ProfileUpdate = {
  risk_per_trade: number | null;
  notification_channels: string[];
  telegram_chat_id?: string;
  discord_webhook?: string;
  auto_trade_enabled: boolean;
  binance_api_key?: string;
  binance_api_secret?: string;
};

export type Watchlist = { id: number | string; name?: string; symbols: string[] };

export type PriceAlert = {
  /** Undefined when the service sent none: such an alert cannot be changed. */
  id?: number | string;
  symbol?: string;
  condition?: string;
  target_price?: number;
  note?: string;
  active: boolean;
  triggered: boolean;
  triggered_at?: string;
};

/** The answer to "analyse now". */
export type AnalysisRun = { message: string; signals_generated: number };

// The number 42 is stored as 42: whatever was sent is kept as its text, and only nothing as nothing.
const textForm = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export function readIdentity(answer: unknown): Identity {
  const fields = asFields(answer);
  return {
    access_token: textForm(fields.access_token),
    user_id: textForm(fields.user_id),
    username: textForm(fields.username),
  };
}

const strings = (v: unknown) => asArray(v).filter((s): s is string => typeof s === 'string');

export function readProfile(answer: unknown): Profile {
  const profile = asRecord(answer);
  return {
    username: asString(profile?.username) ?? '',
    email: asString(profile?.email) ?? '',
    telegram_chat_id: asString(profile?.telegram_chat_id) ?? '',
    discord_webhook: asString(profile?.discord_webhook) ?? '',
    notification_channels: strings(profile?.notification_channels),
    auto_trade_enabled: asBoolean(profile?.auto_trade_enabled) ?? false,
    risk_per_trade: asNumber(profile?.risk_per_trade),
  };
}

/** What a page shows without a readable profile. */
export const NO_PROFILE = readProfile(undefined);

/** A watchlist without an id cannot be addressed on the service, so it reads as none. */
export function readWatchlist(answer: unknown): Watchlist | undefined {
  const list = asRecord(answer);
  const id = asId(list?.id);
  if (!list || id === undefined) return undefined;
  return { id, name: asString(list.name), symbols: strings(list.symbols) };
}

/** Only the first watchlist is edited; when it is unreadable there is none, whatever follows it. */
export const readFirstWatchlist = (answer: unknown) => readWatchlist(asArray(answer)[0]);

/** Entries that are no record are left out. */
export const readAlerts = (answer: unknown): PriceAlert[] =>
  asArray(answer).flatMap((entry) => {
    const alert = asRecord(entry);
    if (!alert) return [];
    return {
      id: asId(alert.id),
      symbol: asString(alert.symbol),
      condition: asString(alert.condition),
      target_price: asNumber(alert.target_price),
      note: asString(alert.note),
      active: alert.is_active === true,
      triggered: alert.triggered === true,
      triggered_at: asString(alert.triggered_at),
    };
  });

export function readAnalysisRun(answer: unknown): AnalysisRun {
  const run = asRecord(answer);
  return { message: asString(run?.message) ?? '', signals_generated: asNumber(run?.signals_generated) ?? 0 };
}
