import { useState } from 'react';
import { ALERT_SYMBOLS } from '../../api/symbols';
import { ActionFailure } from '../../components/ActionFailure';
import { useAction } from '../../components/useAction';
import { leadingNumber } from '../../format/leadingNumber';

const CONDITIONS = [
  ['ABOVE', 'Above'],
  ['BELOW', 'Below'],
];

interface AlertFormProps {
  onCreate: (symbol: string, condition: string, targetPrice: number, note?: string) => Promise<void>;
  /** Shows the new alert; the form stays busy until it is shown. */
  onCreated: () => Promise<void>;
}

export function AlertForm({ onCreate, onCreated }: AlertFormProps) {
  const [symbol, setSymbol] = useState(ALERT_SYMBOLS[0]);
  const [condition, setCondition] = useState('ABOVE');
  const [target, setTarget] = useState('');
  const [note, setNote] = useState('');
  // A failed creation keeps both fields for another try.
  const creation = useAction(
    async (price: number) => {
      // An empty note is left out; one of blanks only goes as typed.
      await onCreate(symbol, condition, price, note || undefined);
      setTarget('');
      setNote('');
      await onCreated();
    },
    { failed: 'Alert not added' },
  );

  const add = async () => {
    // A number field reads empty while its content is no valid number.
    const price = leadingNumber(target);
    if (!target || price === undefined) return;
    const outcome = await creation.run(price);
    if (!outcome.ok) console.error('Alert not created:', outcome.error);
  };

  return (
    <div className="alert-create">
      <select
        className="settings-input alert-symbol"
        aria-label="Alert symbol"
        value={symbol}
        onChange={(e) => setSymbol(e.target.value)}
      >
        {ALERT_SYMBOLS.map((s) => (
          <option key={s}>{s}</option>
        ))}
      </select>
      <select
        className="settings-input alert-condition"
        aria-label="Alert condition"
        value={condition}
        onChange={(e) => setCondition(e.target.value)}
      >
        {CONDITIONS.map(([value, label]) => (
          <option key={value} value={value}>
            {label}
          </option>
        ))}
      </select>
      <input
        className="settings-input alert-field"
        type="number"
        placeholder="Target price"
        value={target}
        onChange={(e) => setTarget(e.target.value)}
      />
      <input
        className="settings-input alert-field"
        placeholder="Note (optional)"
        value={note}
        onChange={(e) => setNote(e.target.value)}
      />
      <button type="button" className="add-btn" disabled={creation.busy} onClick={add}>
        {creation.busy ? '...' : 'Add'}
      </button>
      <ActionFailure message={creation.failure} />
    </div>
  );
}
