// The analyst's explanation of a signal, in French or English as the live service writes them.
import type { Random } from './random.ts';

export type Direction = 'LONG' | 'SHORT' | 'NEUTRAL';

const FRENCH: Record<Direction, readonly string[]> = {
  LONG: [
    'RSI({rsi}) en sortie de survente sur {tf}, croisement haussier du MACD et prix au-dessus de l’EMA 50 : momentum acheteur confirmé.',
    'Rebond propre sur le support des bandes de Bollinger, volume en hausse de {vol}% : reprise de tendance haussière probable.',
    'Cassure de la résistance avec clôture {tf} au-dessus, RSI à {rsi} et EMA 20 > EMA 50 : continuation haussière.',
  ],
  SHORT: [
    'RSI({rsi}) en zone de surachat sur {tf}, divergence baissière du MACD : correction attendue vers le support.',
    'Rejet sous la résistance majeure, volume vendeur en hausse de {vol}% et EMA 20 passée sous l’EMA 50 : biais baissier.',
    'Prix sous la bande médiane de Bollinger, MACD négatif et RSI à {rsi} : pression vendeuse dominante.',
  ],
  NEUTRAL: [
    'Marché en range sur {tf}, RSI neutre ({rsi}) et MACD plat : pas de signal directionnel clair, attendre une cassure.',
    'Indicateurs contradictoires : EMA haussières mais RSI à {rsi} et volume faible. Prudence.',
  ],
};

const ENGLISH: Record<Direction, readonly string[]> = {
  LONG: [
    'RSI({rsi}) turning up from oversold on the {tf}, bullish MACD cross and price holding above the 50 EMA.',
    'Clean bounce off the lower Bollinger band with volume up {vol}%; higher lows point to trend continuation.',
  ],
  SHORT: [
    'RSI({rsi}) overbought on the {tf} with bearish MACD divergence; rejection at resistance suggests a pullback.',
    'Lower highs below the 50 EMA and selling volume up {vol}%; momentum favours the downside.',
  ],
  NEUTRAL: ['Range-bound on the {tf}: RSI at {rsi}, flat MACD and shrinking volume. No edge until a breakout.'],
};

export function reasoningFor(random: Random, direction: Direction, timeframe: string): string {
  // Now and then the analysis comes back without words, as the live service's sometimes does.
  if (random.chance(0.05)) return '';
  const templates = random.chance(0.6) ? FRENCH[direction] : ENGLISH[direction];
  const rsi =
    direction === 'LONG' ? random.int(28, 45) : direction === 'SHORT' ? random.int(62, 78) : random.int(45, 55);
  return random
    .pick(templates)
    .replaceAll('{tf}', timeframe)
    .replaceAll('{rsi}', String(rsi))
    .replaceAll('{vol}', String(random.int(15, 80)));
}
