import { apiClient } from './client';
import {
  readBacktest,
  readConfluence,
  readPerformance,
  readRankings,
  type AssetRanking,
  type Backtest,
  type Confluence,
  type PerformanceSummary,
} from './model/analytics';

const body = async (path: string, params?: Record<string, unknown>): Promise<unknown> =>
  (await apiClient.get(path, { params })).data;

export const analyticsApi = {
  getRankings: async (limit = 10): Promise<AssetRanking[]> =>
    readRankings(await body('/analytics/rankings', { limit })),
  getPerformance: async (): Promise<PerformanceSummary | undefined> =>
    readPerformance(await body('/analytics/performance')),
  getAfricanAnalysis: () => body('/analytics/african'),
  getCommodities: () => body('/analytics/commodities'),
  getCatalogue: () => body('/analytics/catalogue'),
  getSmartMoney: () => body('/analytics/smart-money'),
  getBacktest: async (symbol: string, timeframe: string, days: number): Promise<Backtest | undefined> =>
    readBacktest(await body('/analytics/backtest', { symbol, timeframe, days })),
  /** `symbols`: one text, symbols joined by commas. */
  getNews: (symbols: string) => body('/analytics/news', { symbols }),
  /** `symbols`: one text, symbols joined by commas. */
  getConfluence: async (symbols: string): Promise<Confluence[]> =>
    readConfluence(await body('/analytics/confluence', { symbols })),
  getOnchain: () => body('/analytics/onchain'),
  getMacro: () => body('/analytics/macro'),
};
