import { generateAfrican } from '../data/african.ts';
import { BACKTEST_TIMEFRAMES, runBacktest } from '../data/backtest.ts';
import { catalogue } from '../data/catalogue.ts';
import { generateCommodities } from '../data/commodities.ts';
import { generateConfluence } from '../data/confluence.ts';
import { generateMacro } from '../data/macro.ts';
import { generateNews } from '../data/news.ts';
import { generateOnchain } from '../data/onchain.ts';
import { generateSmartMoney } from '../data/smartMoney.ts';
import { invalid } from '../http/httpError.ts';
import { json } from '../http/reply.ts';
import { queryWholeNumber, requireOneOf } from '../http/validate.ts';
import { forUser, type ApiDeps, type ApiRouter } from './context.ts';

const MAX_SYMBOLS = 20;

export function addAnalyticsRoutes(router: ApiRouter, { state }: ApiDeps): void {
  router
    .add(
      'GET',
      '/analytics/rankings',
      forUser(({ query }) => {
        const limit = queryWholeNumber(query, 'limit', 10, 1, 100);
        return json({ rankings: state().rankings.slice(0, limit), period_days: 3 });
      }),
    )
    .add(
      'GET',
      '/analytics/performance',
      forUser(() => json(state().performance)),
    )
    .add(
      'GET',
      '/analytics/african',
      forUser(() => json(generateAfrican(state().random))),
    )
    .add(
      'GET',
      '/analytics/commodities',
      forUser(() => json(generateCommodities(state().random))),
    )
    .add(
      'GET',
      '/analytics/catalogue',
      forUser(() => json(catalogue())),
    )
    .add(
      'GET',
      '/analytics/smart-money',
      forUser(() => json(generateSmartMoney(state().random, state().signals.latest(50)))),
    )
    .add(
      'GET',
      '/analytics/backtest',
      forUser(({ query }) => {
        const symbol = query.get('symbol')?.trim();
        if (!symbol) throw invalid('symbol is required');
        const timeframe = requireOneOf(query.get('timeframe') ?? '1h', Object.keys(BACKTEST_TIMEFRAMES), 'timeframe');
        return json(runBacktest(symbol, timeframe, queryWholeNumber(query, 'days', 90, 7, 365)));
      }),
    )
    .add(
      'GET',
      '/analytics/news',
      forUser(({ query }) => json(generateNews(state().random, symbolList(query)))),
    )
    .add(
      'GET',
      '/analytics/confluence',
      forUser(({ query }) => json(generateConfluence(state().random, symbolList(query)))),
    )
    .add(
      'GET',
      '/analytics/onchain',
      forUser(() => json(generateOnchain(state().random))),
    )
    .add(
      'GET',
      '/analytics/macro',
      forUser(() => json(generateMacro())),
    );
}

/** The "symbols" query: one comma-separated text. */
function symbolList(query: URLSearchParams): string[] {
  const symbols = [
    ...new Set(
      (query.get('symbols') ?? '')
        .split(',')
        .map((symbol) => symbol.trim())
        .filter(Boolean),
    ),
  ];
  if (symbols.length === 0) throw invalid('symbols is required');
  if (symbols.length > MAX_SYMBOLS) throw invalid(`at most ${MAX_SYMBOLS} symbols`);
  return symbols;
}
