// Agreement of the 1h, 4h and 1d analyses per symbol.
import { round, type Random } from './random.ts';

type Vote = 'LONG' | 'SHORT' | 'NEUTRAL';

// The four ways three timeframes can line up; each answer uses every one of them before repeating.
const PATTERNS: readonly { votes: readonly [Vote, Vote, Vote]; strength: string }[] = [
  { votes: ['LONG', 'LONG', 'LONG'], strength: 'STRONG' },
  { votes: ['LONG', 'LONG', 'NEUTRAL'], strength: 'MODERATE' },
  { votes: ['LONG', 'SHORT', 'SHORT'], strength: 'WEAK' },
  { votes: ['LONG', 'NEUTRAL', 'SHORT'], strength: 'CONFLICT' },
];

const RECOMMENDATIONS: Record<string, string> = {
  STRONG: 'Alignement complet des timeframes — entrée possible avec taille de position normale.',
  MODERATE: 'Deux timeframes sur trois alignés — entrer sur repli, taille réduite.',
  WEAK: 'Alignement faible — attendre la confirmation du timeframe 1D.',
  CONFLICT: 'Signaux contradictoires entre timeframes — rester à l’écart.',
};

export function generateConfluence(
  random: Random,
  symbols: readonly string[],
  now = new Date(),
): Record<string, unknown> {
  const patterns = random.shuffle(PATTERNS);
  const confluence = symbols.map((symbol, index) => {
    const pattern = patterns[index % patterns.length]!;
    const flip = random.chance(0.5);
    const votes = random.shuffle(pattern.votes).map((vote) => (flip ? opposite(vote) : vote));
    const timeframes: Record<string, { signal: Vote; confidence: number }> = {};
    ['1h', '4h', '1d'].forEach((code, i) => {
      timeframes[code] = { signal: votes[i]!, confidence: round(random.between(0.52, 0.92), 3) };
    });
    const majority = majorityOf(votes);
    const confidences = Object.values(timeframes).map((timeframe) => timeframe.confidence);
    return {
      symbol,
      strength: pattern.strength,
      overall_signal: pattern.strength === 'CONFLICT' ? 'NEUTRAL' : majority.vote,
      confluence_score: pattern.strength === 'CONFLICT' ? 1 : majority.count,
      avg_confidence: round(confidences.reduce((sum, value) => sum + value, 0) / confidences.length, 3),
      timeframes,
      recommendation: RECOMMENDATIONS[pattern.strength],
    };
  });
  return { confluence, generated_at: now.toISOString() };
}

function opposite(vote: Vote): Vote {
  return vote === 'LONG' ? 'SHORT' : vote === 'SHORT' ? 'LONG' : 'NEUTRAL';
}

function majorityOf(votes: readonly Vote[]): { vote: Vote; count: number } {
  let best: { vote: Vote; count: number } = { vote: 'NEUTRAL', count: 0 };
  for (const vote of ['LONG', 'SHORT'] as const) {
    const count = votes.filter((candidate) => candidate === vote).length;
    if (count > best.count) best = { vote, count };
  }
  return best;
}
