// The coming week's economic calendar, stable within a UTC day and different from one day to the next.
import { Random } from './random.ts';

interface CalendarEntry {
  country: string;
  title: string;
  impact: 'High' | 'Medium' | 'Low';
  forecast: string;
  previous: string;
  isKey?: boolean;
}

const CALENDAR: readonly CalendarEntry[] = [
  {
    country: 'USD',
    title: 'Non-Farm Employment Change',
    impact: 'High',
    forecast: '185K',
    previous: '175K',
    isKey: true,
  },
  { country: 'USD', title: 'CPI m/m', impact: 'High', forecast: '0.3%', previous: '0.4%', isKey: true },
  { country: 'USD', title: 'FOMC Statement', impact: 'High', forecast: '', previous: '', isKey: true },
  { country: 'USD', title: 'Retail Sales m/m', impact: 'High', forecast: '0.4%', previous: '0.7%' },
  { country: 'USD', title: 'Unemployment Claims', impact: 'Medium', forecast: '215K', previous: '212K' },
  { country: 'USD', title: 'ISM Services PMI', impact: 'Medium', forecast: '52.1', previous: '51.4' },
  { country: 'USD', title: 'Building Permits', impact: 'Low', forecast: '1.45M', previous: '1.46M' },
  { country: 'EUR', title: 'Main Refinancing Rate', impact: 'High', forecast: '4.25%', previous: '4.50%', isKey: true },
  { country: 'EUR', title: 'German ZEW Economic Sentiment', impact: 'Medium', forecast: '47.1', previous: '42.9' },
  { country: 'EUR', title: 'French Flash Services PMI', impact: 'Low', forecast: '49.8', previous: '49.4' },
  { country: 'GBP', title: 'Official Bank Rate', impact: 'High', forecast: '5.25%', previous: '5.25%', isKey: true },
  { country: 'GBP', title: 'GDP m/m', impact: 'Medium', forecast: '0.1%', previous: '0.4%' },
  { country: 'GBP', title: 'Construction PMI', impact: 'Low', forecast: '53.2', previous: '52.9' },
  { country: 'JPY', title: 'BOJ Policy Rate', impact: 'High', forecast: '0.10%', previous: '0.10%' },
  { country: 'JPY', title: 'Household Spending y/y', impact: 'Low', forecast: '-1.1%', previous: '-1.8%' },
  { country: 'CNY', title: 'Caixin Manufacturing PMI', impact: 'Medium', forecast: '51.0', previous: '51.7' },
];

const DAYS = 5;
const DAY_MS = 24 * 3600 * 1000;

interface MacroEvent {
  country: string;
  title: string;
  impact: string;
  is_key: boolean;
  forecast: string;
  previous: string;
  actual?: string;
}

export function generateMacro(now = new Date()): Record<string, unknown> {
  const today = now.toISOString().slice(0, 10);
  const random = new Random(`macro:${today}`);
  // One day carries only low-impact releases, so a day header can stand without rows.
  const quietDay = random.int(1, DAYS - 1);
  const events: Record<string, MacroEvent[]> = {};

  for (let day = 0; day < DAYS; day++) {
    const key = new Date(now.getTime() + day * DAY_MS).toISOString().slice(0, 10);
    const pool = day === quietDay ? CALENDAR.filter((entry) => entry.impact === 'Low') : CALENDAR;
    events[key] = random
      .shuffle(pool)
      .slice(0, random.int(2, 4))
      .map((entry) => ({
        country: entry.country,
        title: entry.title,
        impact: entry.impact,
        is_key: entry.isKey === true,
        forecast: entry.forecast,
        previous: entry.previous,
        // Today's releases have partly come out already.
        ...(day === 0 && random.chance(0.5) && entry.previous !== '' ? { actual: entry.previous } : {}),
      }));
  }

  const all = Object.values(events).flat();
  // Imminent: high-impact releases today or tomorrow.
  const imminent = Object.values(events)
    .slice(0, 2)
    .flat()
    .filter((event) => event.impact === 'High');
  const riskAlert = imminent.length > 0 && random.chance(0.6);
  return {
    high_impact: all.filter((event) => event.impact === 'High').length,
    risk_alert: riskAlert,
    risk_events: imminent.map((event) => ({ title: event.title, country: event.country })),
    events,
    source: 'ForexFactory',
  };
}
