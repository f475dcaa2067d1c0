import { apiClient } from './client';

export const alertsApi = {
  async list(): Promise<unknown> {
    return (await apiClient.get('/alerts/')).data;
  },

  async create(symbol: string, condition: string, targetPrice: number, note?: string): Promise<unknown> {
    return (await apiClient.post('/alerts/', { symbol, condition, target_price: targetPrice, note })).data;
  },

  async delete(id: number | string): Promise<void> {
    await apiClient.delete(`/alerts/${id}`);
  },

  async toggle(id: number | string): Promise<unknown> {
    return (await apiClient.patch(`/alerts/${id}/toggle`)).data;
  },
};
