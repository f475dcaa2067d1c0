import { apiClient } from './client';
import {
  readBacktest,
  readCatalogue,
  readConfluence,
  readPerformance,
  readRankings,
  type AssetRanking,
  type Backtest,
  type CatalogueGroup,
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

/** The answer to a GET, read by `read`. */
const body = async <T>(read: (answer: unknown) => T, path: string, params?: Record<string, unknown>): Promise<T> =>
  read((await apiClient.get(path, { params })).data);

export const analyticsApi = {
  getRankings: (limit = 10): Promise<AssetRanking[]> => body(readRankings, '/analytics/rankings', { limit }),
  getPerformance: (): Promise<PerformanceSummary | undefined> => body(readPerformance, '/analytics/performance'),
  getAfricanAnalysis: (): Promise<AfricanBoard> => body(readAfricanBoard, '/analytics/african'),
  getCommodities: (): Promise<Commodity[]> => body(readCommodities, '/analytics/commodities'),
  getCatalogue: (): Promise<CatalogueGroup[]> => body(readCatalogue, '/analytics/catalogue'),
  getSmartMoney: (): Promise<SmartMoney | undefined> => body(readSmartMoney, '/analytics/smart-money'),
  getBacktest: (symbol: string, timeframe: string, days: number): Promise<Backtest | undefined> =>
    body(readBacktest, '/analytics/backtest', { symbol, timeframe, days }),
  /** `symbols`: one text, symbols joined by commas. */
  getNews: (symbols: string): Promise<NewsCard[]> => body(readNews, '/analytics/news', { symbols }),
  /** `symbols`: one text, symbols joined by commas. */
  getConfluence: (symbols: string): Promise<Confluence[]> => body(readConfluence, '/analytics/confluence', { symbols }),
  getOnchain: (): Promise<Onchain | undefined> => body(readOnchain, '/analytics/onchain'),
  getMacro: (): Promise<Macro | undefined> => body(readMacro, '/analytics/macro'),
};
