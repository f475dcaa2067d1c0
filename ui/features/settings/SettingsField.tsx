import { useId, type InputHTMLAttributes, type ReactNode } from 'react';

export function Section({ title, className, children }: { title: string; className?: string; children: ReactNode }) {
  return (
    <div className={className ? `settings-section ${className}` : 'settings-section'}>
      <h3 className="settings-section-title">{title}</h3>
      {children}
    </div>
  );
}

type FieldProps = { label: string; onText?: (text: string) => void } & InputHTMLAttributes<HTMLInputElement>;

export function Field({ label, onText, ...input }: FieldProps) {
  const id = useId();
  return (
    <div className="settings-field">
      <label htmlFor={id}>{label}</label>
      <input id={id} className="settings-input" onChange={(e) => onText?.(e.target.value)} {...input} />
    </div>
  );
}
