import './TabList.css';

interface TabListProps<Id extends string> {
  /** What the tabs choose between, for screen readers. */
  label: string;
  tabs: readonly (readonly [Id, string])[];
  active: Id;
  onSelect: (id: Id) => void;
}

/** The row of `sm-tab` buttons shared by the smart-money and paper-trading panels. */
export function TabList<Id extends string>({ label, tabs, active, onSelect }: TabListProps<Id>) {
  return (
    <div className="sm-tabs" role="tablist" aria-label={label}>
      {tabs.map(([id, text]) => (
        <button
          key={id}
          type="button"
          role="tab"
          aria-selected={id === active}
          className={id === active ? 'sm-tab active' : 'sm-tab'}
          onClick={() => onSelect(id)}
        >
          {text}
        </button>
      ))}
    </div>
  );
}
