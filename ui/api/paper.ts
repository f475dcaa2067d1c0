import { apiClient } from './client';
import { servicePath } from './path';

export const paperApi = {
  async getBalance(): Promise<unknown> {
    return (await apiClient.get('/paper/balance')).data;
  },

  async getTrades(status?: string): Promise<unknown> {
    return (await apiClient.get('/paper/trades', { params: { status: status || undefined } })).data;
  },

  // The service expects a JSON body here even though it carries nothing: the text null.
  async openFromSignal(signalId: number | string, sizeUsdt = 100): Promise<unknown> {
    const { data } = await apiClient.post(servicePath`/paper/from-signal/${signalId}`, null, {
      params: { size_usdt: sizeUsdt },
      headers: { 'Content-Type': 'application/json' },
    });
    return data;
  },

  async close(tradeId: number | string, exitPrice: number, status = 'CLOSED'): Promise<unknown> {
    return (await apiClient.post(servicePath`/paper/${tradeId}/close`, { exit_price: exitPrice, status })).data;
  },
};
