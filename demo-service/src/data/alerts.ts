// Price alerts: created, paused and resumed, deleted; a few arrive already fired.
import { notFound } from '../http/httpError.ts';

export const ALERT_CONDITIONS = ['ABOVE', 'BELOW'] as const;

export interface Alert {
  id: number;
  symbol: string;
  condition: (typeof ALERT_CONDITIONS)[number];
  target_price: number;
  note: string | null;
  is_active: boolean;
  triggered: boolean;
  triggered_at: string | null;
  created_at: string;
}

export interface NewAlert {
  symbol: string;
  condition: Alert['condition'];
  target_price: number;
  note?: string;
}

export class AlertBook {
  private readonly alerts: Alert[] = [];
  private lastId = 0;

  constructor(now = Date.now()) {
    const hoursAgo = (hours: number): string => new Date(now - hours * 3600_000).toISOString();
    this.add({ symbol: 'BTC/USDT', condition: 'ABOVE', target_price: 70000, note: 'Cassure ATH' }, hoursAgo(50));
    this.add({ symbol: 'ETH/USDT', condition: 'BELOW', target_price: 3200 }, hoursAgo(30));
    this.add({ symbol: 'XAU/USD', condition: 'ABOVE', target_price: 2350.5, note: 'Gold breakout' }, hoursAgo(72));
    this.alerts[0]!.is_active = false;
    Object.assign(this.alerts[2]!, { triggered: true, triggered_at: hoursAgo(4) });
  }

  list(): Alert[] {
    return this.alerts.map((alert) => ({ ...alert }));
  }

  add(alert: NewAlert, createdAt = new Date().toISOString()): Alert {
    const created: Alert = {
      id: ++this.lastId,
      symbol: alert.symbol,
      condition: alert.condition,
      target_price: alert.target_price,
      note: alert.note ?? null,
      is_active: true,
      triggered: false,
      triggered_at: null,
      created_at: createdAt,
    };
    this.alerts.push(created);
    return { ...created };
  }

  toggle(id: number): Alert {
    const alert = this.find(id);
    alert.is_active = !alert.is_active;
    return { ...alert };
  }

  remove(id: number): void {
    this.alerts.splice(this.alerts.indexOf(this.find(id)), 1);
  }

  private find(id: number): Alert {
    const alert = this.alerts.find((candidate) => candidate.id === id);
    if (!alert) throw notFound('Alert');
    return alert;
  }
}
