import { act, cleanup, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { analyticsApi, RequestError } from '../../api';
import { FakeXhr, nextRequest } from '../../testing/fakeXhr';
import { API_BASE_URL } from '../../config';
import { NewsPanel } from './NewsPanel';
import { type NewsCard, readNews } from '../../api/model/markets';
import { deferred } from '../../testing/fixtures';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const record = (fields: Record<string, unknown>) => ({
  label: 'NEUTRAL',
  score: 0,
  summary: 'Mixed coverage.',
  headlines: [],
  ...fields,
});

async function showCard(fields: Record<string, unknown>) {
  vi.spyOn(analyticsApi, 'getNews').mockResolvedValue(readNews({ 'BTC/USDT': record(fields) }));
  const { container } = render(<NewsPanel />);
  await act(async () => {});
  return container.querySelector<HTMLElement>('.news-card')!;
}

const cardSymbols = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('.news-card .sm-symbol'), (symbol) => symbol.textContent);

describe('NewsPanel request', () => {
  it('asks for the five instruments in one query and draws the cards in the order the keys arrive', async () => {
    vi.stubGlobal('XMLHttpRequest', FakeXhr);
    const { container } = render(<NewsPanel />);
    screen.getByText('Fetching headlines and scoring sentiment via AI...');

    const request = await nextRequest();
    expect(request.url).toBe(
      `${API_BASE_URL}/analytics/news?symbols=BTC%2FUSDT,ETH%2FUSDT,SOL%2FUSDT,XAU%2FUSD,EUR%2FUSD`,
    );
    // Integer-like keys would jump ahead in a plain object; the order of the text holds.
    await act(async () => request.respond(200, '{"XAU/USD":{"score":5},"2024":{"score":1},"BTC/USDT":{"score":-5}}'));
    expect(cardSymbols(container)).toEqual(['XAU/USD', '2024', 'BTC/USDT']);
  });

  it('shows the header and the description over the failure, not an empty grid', async () => {
    const answer = deferred<NewsCard[]>();
    vi.spyOn(analyticsApi, 'getNews').mockReturnValue(answer.promise);
    const { container } = render(<NewsPanel />);
    await act(async () => answer.reject(new RequestError('Network Error')));

    expect(screen.queryByText('Fetching headlines and scoring sentiment via AI...')).toBeNull();
    screen.getByRole('heading', { level: 2, name: 'News Sentiment' });
    screen.getByText('AI-Scored');
    screen.getByText('CryptoPanic + Yahoo Finance — headlines analysés par Groq AI (-100 bearish → +100 bullish)');
    screen.getByText("Couldn't load — the service could not be reached.");
    expect(container.querySelector('.news-grid')).toBeNull();
  });
});

describe('NewsPanel card', () => {
  // score, text, colour, bar width, bar left margin
  it.each([
    [35, '+35', 'var(--green)', '35%', '50%'],
    [21, '+21', 'var(--green)', '21%', '50%'],
    [20, '+20', 'var(--yellow)', '20%', '50%'],
    [0, '0', 'var(--yellow)', '0%', '50%'],
    [-20, '-20', 'var(--yellow)', '20%', '30%'],
    [-20.5, '-20.5', 'var(--red)', '20.5%', '29.5%'],
    [-100, '-100', 'var(--red)', '100%', '-50%'],
    [130, '+130', 'var(--green)', '100%', '50%'],
    [-130, '-130', 'var(--red)', '100%', '-50%'],
    ['35', '—', 'var(--yellow)', '0%', '50%'],
    [undefined, '—', 'var(--yellow)', '0%', '50%'],
  ])('score %j reads %s in %s with a bar %s wide from %s', async (score, text, colour, width, left) => {
    const card = await showCard({ score });
    const shown = card.querySelector<HTMLElement>('.news-score')!;
    const bar = card.querySelector<HTMLElement>('.news-bar-fill')!;
    expect([shown.textContent, shown.style.color]).toEqual([text, colour]);
    expect([bar.style.width, bar.style.marginLeft, bar.style.background]).toEqual([width, left, colour]);
  });

  it.each([
    ['BULLISH', 'sm-badge sm-badge-long'],
    ['BEARISH', 'sm-badge sm-badge-short'],
    ['NEUTRAL', 'sm-badge sm-badge-neutral'],
    ['bullish', 'sm-badge sm-badge-neutral'],
  ])('label %s gets the badge %s', async (label, classes) => {
    const card = await showCard({ label });
    expect(within(card).getByText(label).className).toBe(classes);
  });

  it('colours the label and the score independently', async () => {
    const card = await showCard({ label: 'BULLISH', score: -30 });
    expect(within(card).getByText('BULLISH').className).toBe('sm-badge sm-badge-long');
    expect(card.querySelector<HTMLElement>('.news-score')!.style.color).toBe('var(--red)');
  });

  it('shows the summary and the first three headlines after an em dash', async () => {
    const card = await showCard({
      summary: 'ETF inflows keep rising.',
      headlines: ['One', 'Two', 'Three', 'Four', 'Five'],
    });
    within(card).getByText('ETF inflows keep rising.');
    const headlines = Array.from(card.querySelectorAll('.news-headline'), (line) => line.textContent);
    expect(headlines).toEqual(['— One', '— Two', '— Three']);
  });

  it.each([[[]], [undefined], ['One']])('lists no headline for headlines %j', async (headlines) => {
    const card = await showCard({ headlines });
    expect(card.querySelector('.news-headlines')!.children).toHaveLength(0);
  });

  it('draws a card for a record that is no object', async () => {
    vi.spyOn(analyticsApi, 'getNews').mockResolvedValue(
      readNews({ 'EUR/USD': null, 'SOL/USDT': record({ score: 60 }) }),
    );
    const { container } = render(<NewsPanel />);
    await act(async () => {});
    expect(cardSymbols(container)).toEqual(['EUR/USD', 'SOL/USDT']);
    expect(container.querySelector('.news-score')!.textContent).toBe('—');
  });
});
