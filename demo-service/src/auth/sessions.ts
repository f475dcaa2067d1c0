import { createHash, randomBytes, timingSafeEqual } from 'node:crypto';

export interface DemoAccount {
  userId: number;
  username: string;
  email: string;
  password: string;
}

export interface SignIn {
  access_token: string;
  token_type: 'bearer';
  user_id: number;
  username: string;
}

/** The demo account's sign-in and the bearer tokens it has been given, kept for the life of the process. */
export class Sessions {
  private readonly tokens = new Map<string, number>();

  constructor(private readonly account: DemoAccount) {}

  signIn(email: string, password: string): SignIn | undefined {
    // Both compared whatever the first gives, so timing tells nothing about which was wrong.
    const emailMatches = sameSecret(email.trim().toLowerCase(), this.account.email.toLowerCase());
    const passwordMatches = sameSecret(password, this.account.password);
    if (!emailMatches || !passwordMatches) return undefined;

    const token = randomBytes(32).toString('base64url');
    this.tokens.set(token, this.account.userId);
    return { access_token: token, token_type: 'bearer', user_id: this.account.userId, username: this.account.username };
  }

  /** The user the "Authorization" header's bearer token belongs to, if any. */
  userFor(authorization: string | undefined): number | undefined {
    const match = /^Bearer (\S+)$/.exec(authorization ?? '');
    return match ? this.tokens.get(match[1]!) : undefined;
  }

  isKnownUser(userId: number): boolean {
    return userId === this.account.userId;
  }
}

function sameSecret(given: string, expected: string): boolean {
  return timingSafeEqual(digest(given), digest(expected));
}

const digest = (text: string): Buffer => createHash('sha256').update(text, 'utf8').digest();
