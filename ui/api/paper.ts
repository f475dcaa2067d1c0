import { apiClient } from './client';
import { readBalance, readTrade, readTrades, type Id, type PaperBalance, type PaperTrade } from './model/paper';
import { servicePath } from './path';

export const paperApi = {
  async getBalance(): Promise<PaperBalance> {
    return readBalance((await apiClient.get('/paper/balance')).data);
  },

  async getTrades(status?: string): Promise<PaperTrade[]> {
    return readTrades((await apiClient.get('/paper/trades', { params: { status: status || undefined } })).data);
  },

  /** Answers the trade it opened. The service expects a JSON body here even though it carries nothing: the text null. */
  async openFromSignal(signalId: Id, sizeUsdt = 100): Promise<PaperTrade | undefined> {
    const { data } = await apiClient.post(servicePath`/paper/from-signal/${signalId}`, null, {
      params: { size_usdt: sizeUsdt },
      headers: { 'Content-Type': 'application/json' },
    });
    return readTrade(data);
  },

  /** Answers the trade it closed. */
  async close(tradeId: Id, exitPrice: number, status = 'CLOSED'): Promise<PaperTrade | undefined> {
    return readTrade(
      (await apiClient.post(servicePath`/paper/${tradeId}/close`, { exit_price: exitPrice, status })).data,
    );
  },
};
