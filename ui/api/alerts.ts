import { apiClient } from './client';
import { readAlerts, type PriceAlert } from './model/account';
import { servicePath } from './path';

export const alertsApi = {
  async list(): Promise<PriceAlert[]> {
    return readAlerts((await apiClient.get('/alerts/')).data);
  },

  async create(symbol: string, condition: string, targetPrice: number, note?: string): Promise<void> {
    await apiClient.post('/alerts/', { symbol, condition, target_price: targetPrice, note });
  },

  async delete(id: number | string): Promise<void> {
    await apiClient.delete(servicePath`/alerts/${id}`);
  },

  async toggle(id: number | string): Promise<void> {
    await apiClient.patch(servicePath`/alerts/${id}/toggle`);
  },
};
