import { apiClient } from './client';
import { asRecord } from './read';

const body = async (path: string, params?: Record<string, unknown>): Promise<unknown> =>
  (await apiClient.get(path, { params })).data;

export const analyticsApi = {
  async getRankings(limit = 10): Promise<unknown> {
    return asRecord(await body('/analytics/rankings', { limit }))?.rankings;
  },
  getPerformance: () => body('/analytics/performance'),
  getAfricanAnalysis: () => body('/analytics/african'),
  getCommodities: () => body('/analytics/commodities'),
  getCatalogue: () => body('/analytics/catalogue'),
  getSmartMoney: () => body('/analytics/smart-money'),
  getBacktest: (symbol: string, timeframe: string, days: number) =>
    body('/analytics/backtest', { symbol, timeframe, days }),
  /** `symbols`: one text, symbols joined by commas. */
  getNews: (symbols: string) => body('/analytics/news', { symbols }),
  /** `symbols`: one text, symbols joined by commas. */
  getConfluence: (symbols: string) => body('/analytics/confluence', { symbols }),
  getOnchain: () => body('/analytics/onchain'),
  getMacro: () => body('/analytics/macro'),
};
