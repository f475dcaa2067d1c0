import { asNumber } from '../../api/read';

/** Label, answer field, value text, value colour. */
export type Metric = [string, string, (v: number) => string, (v: number) => string];

interface MetricCardsProps {
  record: Record<string, unknown>;
  metrics: Metric[];
  /** Classes of the card, its value and its label. */
  classes: [string, string, string];
}

/** One card per metric, value over label; a missing value reads "—" in the plain text colour. */
export function MetricCards({ record, metrics, classes: [card, value, label] }: MetricCardsProps) {
  return metrics.map(([name, field, text, colour]) => {
    const v = asNumber(record[field]);
    return (
      <div key={name} className={card}>
        <div className={value} style={{ color: v === undefined ? undefined : colour(v) }}>
          {v === undefined ? '—' : text(v)}
        </div>
        <div className={label}>{name}</div>
      </div>
    );
  });
}
