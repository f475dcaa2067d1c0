import { act, cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { authApi, RequestError } from '../../api';
import { LoginScreen } from './LoginScreen';
import { noteSessionExpired, sessionExpiredNoted } from '../../api/sessionExpiry';
import type { Identity } from '../../api/model/account';
import { deferred } from '../../testing/fixtures';
import { BUILD_SERVICE_ADDRESS } from '../../api/serviceInUse';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  sessionStorage.clear();
  localStorage.clear();
});

function showScreen() {
  const onLogin = vi.fn();
  render(<LoginScreen onLogin={onLogin} />);
  return { onLogin, user: userEvent.setup() };
}

const signInButton = () => screen.getByRole('button') as HTMLButtonElement;

describe('LoginScreen', () => {
  it('shows the card with its texts and empty fields', () => {
    showScreen();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Quantrel');
    screen.getByText('Professional Desktop Platform');
    screen.getByText('🤖');
    expect((screen.getByLabelText('Email') as HTMLInputElement).value).toBe('');
    const password = screen.getByLabelText('Password') as HTMLInputElement;
    expect(password.type).toBe('password');
    expect(password.placeholder).toBe('••••••••');
    expect(signInButton().textContent).toBe('Sign In');
  });

  it.each([
    ['an empty form', '', ''],
    ['an empty password', 'trader@example.com', ''],
    ['a malformed e-mail address', 'not-an-address', 'secret'],
  ])('sends nothing for %s', async (_case, email, password) => {
    const login = vi.spyOn(authApi, 'login');
    const { user } = showScreen();
    if (email) await user.type(screen.getByLabelText('Email'), email);
    if (password) await user.type(screen.getByLabelText('Password'), password);
    await user.click(signInButton());
    expect(login).not.toHaveBeenCalled();
  });

  it('shows only a spinner on a disabled button while signing in, then calls onLogin once', async () => {
    const answer = deferred<Identity>();
    const login = vi.spyOn(authApi, 'login').mockReturnValue(answer.promise);
    const { onLogin, user } = showScreen();
    await user.type(screen.getByLabelText('Email'), '  Trader@Example.com ');
    await user.type(screen.getByLabelText('Password'), 'Secret Pw');
    await user.keyboard('{Enter}');

    expect(login).toHaveBeenCalledWith('Trader@Example.com', 'Secret Pw');
    expect(signInButton().disabled).toBe(true);
    expect(signInButton().textContent).toBe('');
    expect(signInButton().querySelector('.spinner')).not.toBeNull();
    // The fields stay editable while the request runs.
    await user.type(screen.getByLabelText('Password'), '!');
    expect((screen.getByLabelText('Password') as HTMLInputElement).value).toBe('Secret Pw!');

    await act(async () => answer.resolve({ access_token: 't', user_id: '42', username: 'trader' }));
    expect(onLogin).toHaveBeenCalledTimes(1);
    expect(signInButton().disabled).toBe(false);
    expect(signInButton().textContent).toBe('Sign In');
  });

  it.each([
    [
      'a text detail',
      new RequestError('Request failed with status code 400', 400, { detail: 'Invalid credentials' }),
      'Invalid credentials',
    ],
    [
      'a wrong password (401)',
      new RequestError('Request failed with status code 401', 401, { detail: 'Incorrect email or password' }),
      'Incorrect email or password',
    ],
    ['no detail', new RequestError('Request failed with status code 500', 500, { error: 'x' }), 'Login failed'],
    [
      'a detail that is not text',
      new RequestError('Request failed with status code 422', 422, { detail: [{ msg: 'bad' }] }),
      'Login failed',
    ],
    ['an empty detail', new RequestError('Request failed with status code 400', 400, { detail: '' }), 'Login failed'],
    ['no answer at all', new RequestError('timeout of 15000ms exceeded'), 'Login failed'],
  ])('after a failure with %s shows the right error text and keeps the fields', async (_case, failure, text) => {
    const login = vi.spyOn(authApi, 'login').mockRejectedValueOnce(failure);
    const { onLogin, user } = showScreen();
    await user.type(screen.getByLabelText('Email'), 'trader@example.com');
    await user.type(screen.getByLabelText('Password'), 'wrong');
    await user.click(signInButton());

    expect(screen.getByText(text).className).toBe('error-text');
    expect(onLogin).not.toHaveBeenCalled();
    expect((screen.getByLabelText('Email') as HTMLInputElement).value).toBe('trader@example.com');
    expect((screen.getByLabelText('Password') as HTMLInputElement).value).toBe('wrong');
    expect(signInButton().textContent).toBe('Sign In');

    // The next submission clears the message while it runs.
    login.mockReturnValueOnce(new Promise(() => {}));
    await user.click(signInButton());
    expect(screen.queryByText(text)).toBeNull();
  });

  describe('after the service rejected the session', () => {
    const EXPIRED = 'Your session has expired — please sign in again.';

    it('says so once: the note is read and gone, and the next showing says nothing', () => {
      noteSessionExpired();
      showScreen();
      expect(screen.getByText(EXPIRED).className).toBe('error-text');
      expect(sessionExpiredNoted()).toBe(false);

      cleanup();
      showScreen();
      expect(screen.queryByText(EXPIRED)).toBeNull();
    });

    it.each<[string, () => Promise<Identity>, string | undefined]>([
      [
        'a failed sign-in shows its own message instead',
        () => Promise.reject(new RequestError('x', 401, { detail: 'Bad password' })),
        'Bad password',
      ],
      ['a sign-in under way shows nothing', () => new Promise(() => {}), undefined],
    ])('%s', async (_case, answer, text) => {
      vi.spyOn(authApi, 'login').mockImplementationOnce(answer);
      noteSessionExpired();
      const { user } = showScreen();
      await user.type(screen.getByLabelText('Email'), 'trader@example.com');
      await user.type(screen.getByLabelText('Password'), 'pw');
      await user.click(signInButton());
      expect(screen.queryByText(EXPIRED)).toBeNull();
      expect(document.querySelector('.error-text')?.textContent).toBe(text);
    });
  });

  describe('the service disclosure', () => {
    const summary = () => screen.getByText(/^Service: /);
    const addressField = () => screen.getByLabelText('Service address') as HTMLInputElement;

    it("is closed below the form and names the build's service; opened, it offers only that field", async () => {
      const { user } = showScreen();
      expect(summary().textContent).toBe(`Service: ${BUILD_SERVICE_ADDRESS}`);
      expect(screen.queryByLabelText('Service address')).toBeNull();
      expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Sign In']);

      await user.click(summary());
      expect(addressField().value).toBe(BUILD_SERVICE_ADDRESS);
      expect(screen.queryByRole('button', { name: 'Use the default' })).toBeNull();
    });

    it('refuses an address it cannot use, saying why, and keeps everything as it was', async () => {
      vi.spyOn(console, 'info').mockImplementation(() => {});
      localStorage.setItem('username', 'Demo Trader');
      const { user } = showScreen();
      await user.click(summary());
      await user.clear(addressField());
      await user.type(addressField(), 'http://signals.example.com');
      await user.click(screen.getByRole('button', { name: 'Use this service' }));

      expect(screen.getByText(/^Use https:\/\/ for this host/).className).toBe('error-text');
      expect([localStorage.getItem('service_address'), localStorage.getItem('username')]).toEqual([
        null,
        'Demo Trader',
      ]);
    });

    it('uses another service: kept in the profile, signed out, and named while closed; the default comes back', async () => {
      vi.spyOn(console, 'info').mockImplementation(() => {});
      localStorage.setItem('username', 'Demo Trader');
      const { user } = showScreen();
      await user.type(screen.getByLabelText('Email'), 'trader@example.com');
      await user.click(summary());
      await user.clear(addressField());
      await user.type(addressField(), ' https://Signals.Example.com/ {Enter}');

      expect(localStorage.getItem('service_address')).toBe('https://signals.example.com');
      expect(localStorage.getItem('username')).toBeNull();
      expect(summary().textContent).toBe('Service: https://signals.example.com');
      expect(screen.queryByLabelText('Service address')).toBeNull();
      expect((screen.getByLabelText('Email') as HTMLInputElement).value).toBe('trader@example.com');

      await user.click(summary());
      await user.click(screen.getByRole('button', { name: 'Use the default' }));
      expect(localStorage.getItem('service_address')).toBeNull();
      expect(summary().textContent).toBe(`Service: ${BUILD_SERVICE_ADDRESS}`);
    });
  });
});
