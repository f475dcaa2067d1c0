import { apiClient } from './client';
import { servicePath } from './path';

export const alertsApi = {
  async list(): Promise<unknown> {
    return (await apiClient.get('/alerts/')).data;
  },

  async create(symbol: string, condition: string, targetPrice: number, note?: string): Promise<unknown> {
    return (await apiClient.post('/alerts/', { symbol, condition, target_price: targetPrice, note })).data;
  },

  async delete(id: number | string): Promise<void> {
    await apiClient.delete(servicePath`/alerts/${id}`);
  },

  async toggle(id: number | string): Promise<unknown> {
    return (await apiClient.patch(servicePath`/alerts/${id}/toggle`)).data;
  },
};
