// News sentiment per symbol, scored from -100 (bearish) to +100 (bullish).
import { OrderedRecord } from '../http/orderedJson.ts';
import type { Random } from './random.ts';

interface Sentiment {
  label: string;
  score: number;
  summary: string;
  headlines: string[];
  article_count: number;
}

const HEADLINES: Record<'up' | 'down', readonly string[]> = {
  up: [
    '{name} rallies as institutional inflows hit a three-month high',
    'Analysts raise {name} targets after strong weekly close',
    '{name} breaks key resistance on heavy volume',
    'ETF demand keeps {name} bid despite macro jitters',
    'Short squeeze lifts {name} as funding turns negative',
    '{name} gains after softer inflation print',
  ],
  down: [
    '{name} slides as risk appetite fades ahead of Fed decision',
    'Profit-taking drags {name} below support',
    '{name} under pressure after hawkish central bank remarks',
    'Large holders move {name} to exchanges, traders brace for volatility',
    '{name} slips as dollar strengthens',
  ],
};

const SUMMARIES: Record<'BULLISH' | 'BEARISH' | 'NEUTRAL', string> = {
  BULLISH: 'Tonalité globalement positive : flux acheteurs et commentaires d’analystes favorables.',
  BEARISH: 'Sentiment négatif dominant : prises de bénéfices et inquiétudes macro.',
  NEUTRAL: 'Actualité partagée, sans catalyseur clair dans un sens ou dans l’autre.',
};

// A listed stock with a numeric ticker the service tracks as trending; it comes last, after the symbols asked for.
const TRENDING_NUMERIC_TICKER = { key: '7203', name: 'Toyota Motor' };

export function generateNews(random: Random, symbols: readonly string[]): OrderedRecord {
  return new OrderedRecord([
    ...symbols.map((symbol) => [symbol, sentimentFor(random, symbol.split('/')[0]!)] as const),
    [TRENDING_NUMERIC_TICKER.key, sentimentFor(random, TRENDING_NUMERIC_TICKER.name)],
  ]);
}

function sentimentFor(random: Random, name: string): Sentiment {
  // Quiet markets sometimes have no articles at all.
  if (random.chance(0.1)) {
    return { label: 'NEUTRAL', score: 0, summary: 'Aucun article récent trouvé.', headlines: [], article_count: 0 };
  }
  const score = random.int(-85, 85);
  const label = score > 20 ? 'BULLISH' : score < -20 ? 'BEARISH' : 'NEUTRAL';
  const pool = score >= 0 ? HEADLINES.up : HEADLINES.down;
  const headlines = random
    .shuffle(pool)
    .slice(0, random.int(2, 5))
    .map((headline) => headline.replaceAll('{name}', name));
  return { label, score, summary: SUMMARIES[label], headlines, article_count: headlines.length + random.int(0, 12) };
}
