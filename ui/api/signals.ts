import { apiClient } from './client';
import { readAnalysisRun, type AnalysisRun } from './model/account';
import { servicePath } from './path';
import { readSignals, type TradingSignal } from './signal';

export const signalsApi = {
  async getLatest(limit = 20, symbol?: string): Promise<TradingSignal[]> {
    const { data } = await apiClient.get('/signals/latest', { params: { limit, symbol: symbol || undefined } });
    return readSignals(data);
  },

  async executeSignal(id: number | string): Promise<void> {
    await apiClient.post(servicePath`/signals/${id}/execute`);
  },

  async triggerAnalysis(): Promise<void> {
    await apiClient.post('/signals/trigger');
  },

  // Its own query with plain URI-component encoding: "," and " " are escaped here.
  async triggerNow(symbol?: string): Promise<AnalysisRun> {
    const query = symbol ? `?symbol=${encodeURIComponent(symbol)}` : '';
    const { data } = await apiClient.post(`/signals/trigger/now${query}`);
    return readAnalysisRun(data);
  },
};
