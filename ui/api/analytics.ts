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
import {
  type AfricanBoard,
  type Commodity,
  type Macro,
  type NewsCard,
  type Onchain,
  type SmartMoney,
  readAfricanBoard,
  readCommodities,
  readMacro,
  readNews,
  readOnchain,
  readSmartMoney,
} from './model/markets';

const body = async (path: string, params?: Record<string, unknown>): Promise<unknown> =>
  (await apiClient.get(path, { params })).data;

export const analyticsApi = {
  getRankings: async (limit = 10): Promise<AssetRanking[]> =>
    readRankings(await body('/analytics/rankings', { limit })),
  getPerformance: async (): Promise<PerformanceSummary | undefined> =>
    readPerformance(await body('/analytics/performance')),
  getAfricanAnalysis: async (): Promise<AfricanBoard> => readAfricanBoard(await body('/analytics/african')),
  getCommodities: async (): Promise<Commodity[]> => readCommodities(await body('/analytics/commodities')),
  getCatalogue: () => body('/analytics/catalogue'),
  getSmartMoney: async (): Promise<SmartMoney | undefined> => readSmartMoney(await body('/analytics/smart-money')),
  getBacktest: async (symbol: string, timeframe: string, days: number): Promise<Backtest | undefined> =>
    readBacktest(await body('/analytics/backtest', { symbol, timeframe, days })),
  /** `symbols`: one text, symbols joined by commas. */
  getNews: async (symbols: string): Promise<NewsCard[]> => readNews(await body('/analytics/news', { symbols })),
  /** `symbols`: one text, symbols joined by commas. */
  getConfluence: async (symbols: string): Promise<Confluence[]> =>
    readConfluence(await body('/analytics/confluence', { symbols })),
  getOnchain: async (): Promise<Onchain | undefined> => readOnchain(await body('/analytics/onchain')),
  getMacro: async (): Promise<Macro | undefined> => readMacro(await body('/analytics/macro')),
};
