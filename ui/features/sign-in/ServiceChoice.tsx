import { useState, type FormEvent } from 'react';
import { checkServiceAddress } from '../../api/serviceAddress';
import { switchService } from '../../api/serviceChoice';
import { BUILD_SERVICE_ADDRESS, serviceAddress } from '../../api/serviceInUse';
import './serviceChoice.css';

/**
 * Below the sign-in form: the service in use, and a way to enter another. The form exists only
 * while the disclosure is open, so the closed screen holds nothing more than the address.
 */
export function ServiceChoice() {
  const [inUse, setInUse] = useState(serviceAddress);
  const [open, setOpen] = useState(false);
  const [typed, setTyped] = useState(inUse);
  const [problem, setProblem] = useState('');

  const choose = (address: string) => {
    switchService(address);
    setInUse(address);
    setTyped(address);
    setProblem('');
    setOpen(false);
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const check = checkServiceAddress(typed);
    if (check.ok) choose(check.address);
    else setProblem(check.problem);
  };

  return (
    <details className="login-service" open={open} onToggle={(e) => setOpen(e.currentTarget.open)}>
      <summary>Service: {inUse}</summary>
      {open && (
        <form onSubmit={submit} noValidate>
          <div className="form-group">
            <label htmlFor="service-address">Service address</label>
            <input
              id="service-address"
              type="url"
              value={typed}
              onChange={(e) => setTyped(e.target.value)}
              placeholder="https://signals.example.com"
              spellCheck={false}
            />
          </div>
          <div aria-live="polite">{problem && <p className="error-text">{problem}</p>}</div>
          <div className="login-service-actions">
            <button type="submit" className="login-service-btn">
              Use this service
            </button>
            {inUse !== BUILD_SERVICE_ADDRESS && (
              <button type="button" className="login-service-btn" onClick={() => choose(BUILD_SERVICE_ADDRESS)}>
                Use the default
              </button>
            )}
          </div>
        </form>
      )}
    </details>
  );
}
