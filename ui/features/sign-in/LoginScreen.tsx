import { useEffect, useState, type FormEvent } from 'react';
import { authApi, errorDetail } from '../../api';
import { clearSessionExpired, sessionExpiredNoted } from '../../api/sessionExpiry';
import { useAction } from '../../components/useAction';
import { ServiceChoice } from './ServiceChoice';
import './signIn.css';

const EXPIRED = 'Your session has expired — please sign in again.';

export function LoginScreen({ onLogin }: { onLogin: () => void }) {
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  // A failed sign-in is stated below the fields until the next attempt.
  const signingIn = useAction(() => authApi.login(email, password), { failed: 'Login failed' });
  // Back after the service rejected the session: said once, until the first attempt.
  const [expired, setExpired] = useState(sessionExpiredNoted);
  useEffect(() => clearSessionExpired(), []);
  const error =
    signingIn.error === undefined ? (expired ? EXPIRED : '') : (errorDetail(signingIn.error) ?? 'Login failed');

  // Runs only once the browser's own field checks (required, type=email) have passed.
  const signIn = async (event: FormEvent) => {
    event.preventDefault();
    setExpired(false);
    if ((await signingIn.run()).ok) onLogin();
  };

  return (
    <main className="login-container">
      <div className="login-card">
        <div className="login-logo">🤖</div>
        <h1 className="login-title">Quantrel</h1>
        <p className="login-subtitle">Professional Desktop Platform</p>
        <form onSubmit={signIn}>
          <div className="form-group">
            <label htmlFor="login-email">Email</label>
            <input
              id="login-email"
              type="email"
              required
              value={email}
              onChange={(e) => setEmail(e.target.value)}
              placeholder="trader@example.com"
            />
          </div>
          <div className="form-group">
            <label htmlFor="login-password">Password</label>
            <input
              id="login-password"
              type="password"
              required
              value={password}
              onChange={(e) => setPassword(e.target.value)}
              placeholder="••••••••"
            />
          </div>
          <div aria-live="polite">{error && <p className="error-text">{error}</p>}</div>
          <button type="submit" className="login-btn" disabled={signingIn.busy}>
            {signingIn.busy ? <span className="spinner" /> : 'Sign In'}
          </button>
        </form>
        <ServiceChoice />
      </div>
    </main>
  );
}
