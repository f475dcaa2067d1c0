/** Label, record field, value text, value colour. */
export type Metric<K extends string> = [string, K, (v: number) => string, (v: number) => string];

interface MetricCardsProps<K extends string> {
  record: Partial<Record<K, number>>;
  metrics: Metric<K>[];
  /** Classes of the card, its value and its label. */
  classes: [string, string, string];
}

/** One card per metric, value over label; a missing value reads "—" in the plain text colour. */
export function MetricCards<K extends string>({ record, metrics, classes: [card, value, label] }: MetricCardsProps<K>) {
  return metrics.map(([name, field, text, colour]) => {
    const v = record[field];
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
