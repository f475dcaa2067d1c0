import { useState, type FormEvent } from 'react';
import { authApi, errorDetail } from '../../api';

export function LoginScreen({ onLogin }: { onLogin: () => void }) {
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);

  // Runs only once the browser's own field checks (required, type=email) have passed.
  const signIn = async (event: FormEvent) => {
    event.preventDefault();
    setBusy(true);
    setError('');
    try {
      await authApi.login(email, password);
      onLogin();
    } catch (failure) {
      setError(errorDetail(failure) ?? 'Login failed');
    } finally {
      setBusy(false);
    }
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
          <button type="submit" className="login-btn" disabled={busy}>
            {busy ? <span className="spinner" /> : 'Sign In'}
          </button>
        </form>
      </div>
    </main>
  );
}
