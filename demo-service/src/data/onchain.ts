// Bitcoin and Ethereum network figures with the service's reading of them.
import { round, type Random } from './random.ts';

export function generateOnchain(random: Random): Record<string, unknown> {
  const feeFast = random.int(4, 60);
  const gasFast = round(random.between(3, 75), 1);
  const txns = random.int(320_000, 720_000);

  const signals: string[] = [];
  if (feeFast > 30) signals.push('Frais BTC élevés — forte demande on-chain');
  if (txns > 550_000) signals.push('Activité réseau BTC au-dessus de la moyenne');
  if (gasFast < 15) signals.push('Gas ETH bas — faible congestion');
  if (gasFast > 50) signals.push('Congestion Ethereum (gas > 50 Gwei)');
  const bias = signals.length >= 2 ? 'BULLISH' : feeFast < 8 && txns < 400_000 ? 'BEARISH' : 'NEUTRAL';

  return {
    interpretation: { bias, signals },
    btc: {
      hash_rate_th: round(random.between(5.8e8, 7.2e8), 1),
      transactions_24h: txns,
      fee_fast_sat_vb: feeFast,
      // The fee estimator sometimes has no medium tier.
      fee_medium_sat_vb: random.chance(0.2) ? null : Math.max(1, feeFast - random.int(1, 6)),
      mempool_size: random.int(8_000, 140_000),
    },
    eth: {
      gas_fast_gwei: gasFast,
      gas_medium_gwei: round(gasFast * random.between(0.6, 0.9), 1),
      ...(random.chance(0.2) ? {} : { total_eth_burned: round(random.between(4.4e6, 4.6e6), 3) }),
    },
  };
}
