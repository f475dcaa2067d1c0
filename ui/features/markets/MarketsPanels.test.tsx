import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import type { ComponentType } from 'react';
import { afterEach, expect, it, vi } from 'vitest';
import { analyticsApi, RequestError } from '../../api';
import {
  readAfricanBoard,
  readCommodities,
  readMacro,
  readNews,
  readOnchain,
  readSmartMoney,
} from '../../api/model/markets';
import { deferred } from '../../testing/fixtures';
import { AfricanMarketsPanel } from './AfricanMarketsPanel';
import { CommoditiesPanel } from './CommoditiesPanel';
import { MacroPanel } from './MacroPanel';
import { NewsPanel } from './NewsPanel';
import { OnchainPanel } from './OnchainPanel';
import { SmartMoneyPanel } from './SmartMoneyPanel';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const api = analyticsApi as unknown as Record<string, (...args: unknown[]) => Promise<unknown>>;

// name, panel, api method, its arguments, loading line, heading, icon, badge, an answer
const PANELS = [
  [
    'AfricanMarketsPanel',
    AfricanMarketsPanel,
    'getAfricanAnalysis',
    [],
    'Loading African markets...',
    'African Stock Exchanges',
    '🌍',
    'Daily',
    readAfricanBoard({ data: [] }),
  ],
  [
    'CommoditiesPanel',
    CommoditiesPanel,
    'getCommodities',
    [],
    'Loading commodities...',
    'Commodities & Metals',
    '🏅',
    undefined,
    readCommodities({ commodities: [] }),
  ],
  [
    'SmartMoneyPanel',
    SmartMoneyPanel,
    'getSmartMoney',
    [],
    'Loading smart money data — fetching CFTC, SEC EDGAR, Coinglass...',
    'Smart Money Tracker',
    '🏦',
    'Institutional',
    readSmartMoney({}),
  ],
  [
    'NewsPanel',
    NewsPanel,
    'getNews',
    ['BTC/USDT,ETH/USDT,SOL/USDT,XAU/USD,EUR/USD'],
    'Fetching headlines and scoring sentiment via AI...',
    'News Sentiment',
    '📰',
    'AI-Scored',
    readNews({}),
  ],
  // The chain sign without a variation selector.
  [
    'OnchainPanel',
    OnchainPanel,
    'getOnchain',
    [],
    'Fetching on-chain data...',
    'On-Chain Data',
    '\u26D3',
    'BTC · ETH',
    readOnchain({}),
  ],
  [
    'MacroPanel',
    MacroPanel,
    'getMacro',
    [],
    'Loading macro calendar...',
    'Macro Calendar',
    '🗓',
    '— high-impact',
    readMacro({}),
  ],
] as [string, ComponentType, string, unknown[], string, string, string, string | undefined, unknown][];

it.each(PANELS)(
  '%s shows its loading line, asks once, then its header',
  async (_, Panel, method, args, loading, heading, icon, badge, reply) => {
    const answer = deferred<unknown>();
    const ask = vi.spyOn(api, method).mockReturnValue(answer.promise);
    const { container } = render(<Panel />);
    expect(container.textContent).toBe(loading);
    expect(screen.getByText(loading).className).toBe('panel-loading');

    await act(async () => answer.resolve(reply));
    expect(ask).toHaveBeenCalledTimes(1);
    expect(ask).toHaveBeenCalledWith(...args);
    expect(screen.queryByText(loading)).toBeNull();
    screen.getByRole('heading', { level: 2, name: heading });
    screen.getByText(icon);
    if (badge !== undefined) screen.getByText(badge);
  },
);

it.each(PANELS)(
  '%s says under its title that its first load failed, and loads again on Retry',
  async (_, Panel, method, _args, loading, heading, _icon, _badge, reply) => {
    const again = deferred<unknown>();
    const ask = vi
      .spyOn(api, method)
      .mockRejectedValueOnce(new RequestError('timeout of 15000ms exceeded', undefined, undefined, true))
      .mockReturnValueOnce(again.promise);
    render(<Panel />);
    await act(async () => {});
    const failure = screen.getByText("Couldn't load — the service did not answer in time.").parentElement!;
    // The line stands in the panel's frame, under its title.
    within(failure.parentElement!).getByRole('heading', { level: 2, name: heading });
    expect(screen.queryByText(loading)).toBeNull();

    fireEvent.click(within(failure).getByRole('button', { name: 'Retry' }));
    await act(async () => again.resolve(reply));
    expect(ask).toHaveBeenCalledTimes(2);
    expect(screen.queryByRole('button', { name: /Retry/ })).toBeNull();
    screen.getByRole('heading', { level: 2, name: heading });
  },
);
