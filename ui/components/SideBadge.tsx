import './badges.css';

/** A pill in the long style for the one word named `long`, the short style for any other. */
export function SideBadge({ value, long }: { value: string | undefined; long: string }) {
  return <span className={`sm-badge sm-badge-${value === long ? 'long' : 'short'}`}>{value}</span>;
}
