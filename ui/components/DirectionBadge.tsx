import './badges.css';

interface DirectionBadgeProps {
  /** The word as the service sent it; shown as is. */
  value: string;
  long?: string;
  short?: string;
}

/** A pill in the long, short or neutral style: any word but the two named is neutral. */
export function DirectionBadge({ value, long = 'LONG', short = 'SHORT' }: DirectionBadgeProps) {
  const kind = value === long ? 'long' : value === short ? 'short' : 'neutral';
  return <span className={`sm-badge sm-badge-${kind}`}>{value}</span>;
}
