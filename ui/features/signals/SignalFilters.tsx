import type { Ref } from 'react';
import { ActionFailure } from '../../components/ActionFailure';
import { CONFIDENCE_STEPS, DIRECTIONS, isNarrowed, type SignalFilter } from './signalFilter';

interface SignalFiltersProps {
  filter: SignalFilter;
  onChange: (change: Partial<SignalFilter> | null) => void;
  /** The symbols and timeframes to choose from. */
  symbols: string[];
  timeframes: string[];
  searchRef: Ref<HTMLInputElement>;
  /** Why the chosen symbol's older signals are missing, when they are. */
  failure?: string;
}

const CONFIDENCES = CONFIDENCE_STEPS.map((step) => [String(step), `≥ ${step}%`] as const);
const DIRECTION_CHOICES = DIRECTIONS.map((direction) => [direction, direction] as const);
const asChoices = (values: string[]) => values.map((value) => [value, value] as const);

/** The controls above the Signals page's list: search, symbol, direction, timeframe and minimum confidence. */
export function SignalFilters({ filter, onChange, symbols, timeframes, searchRef, failure }: SignalFiltersProps) {
  return (
    <div className="signal-filters" role="search">
      <input
        ref={searchRef}
        type="search"
        className="signal-search"
        placeholder="Search symbol or reasoning"
        aria-label="Search signals"
        value={filter.search ?? ''}
        onChange={(e) => onChange({ search: e.target.value })}
      />
      <Choice
        label="Symbol"
        all="All symbols"
        value={filter.symbol}
        choices={asChoices(symbols)}
        onChange={(symbol) => onChange({ symbol })}
      />
      <Choice
        label="Direction"
        all="All directions"
        value={filter.direction}
        choices={DIRECTION_CHOICES}
        onChange={(direction) => onChange({ direction: DIRECTIONS.find((d) => d === direction) })}
      />
      <Choice
        label="Timeframe"
        all="All timeframes"
        value={filter.timeframe}
        choices={asChoices(timeframes)}
        onChange={(timeframe) => onChange({ timeframe })}
      />
      <Choice
        label="Minimum confidence"
        all="Any confidence"
        value={filter.minConfidence?.toString()}
        choices={CONFIDENCES}
        onChange={(min) => onChange({ minConfidence: min ? Number(min) : undefined })}
      />
      {isNarrowed(filter) && (
        <button type="button" className="signal-filters-clear" onClick={() => onChange(null)}>
          Clear
        </button>
      )}
      <ActionFailure message={failure} />
    </div>
  );
}

interface ChoiceProps {
  label: string;
  /** The first choice, which lets everything through. */
  all: string;
  value: string | undefined;
  choices: readonly (readonly [value: string, text: string])[];
  onChange: (value: string | undefined) => void;
}

function Choice({ label, all, value, choices, onChange }: ChoiceProps) {
  // Options stand for their place in the list: a symbol is the service's text, never an attribute.
  const at = choices.findIndex(([choice]) => choice === value);
  // A kept choice that no signal held has any more stays choosable.
  const kept = value !== undefined && at < 0;
  return (
    <select
      className="symbol-select"
      aria-label={label}
      value={value === undefined ? '' : kept ? 'kept' : String(at)}
      onChange={(e) => {
        const picked = e.target.value;
        onChange(picked === '' ? undefined : picked === 'kept' ? value : choices[Number(picked)]?.[0]);
      }}
    >
      <option value="">{all}</option>
      {kept && <option value="kept">{value}</option>}
      {choices.map(([choice, text], index) => (
        <option key={choice} value={index}>
          {text}
        </option>
      ))}
    </select>
  );
}
