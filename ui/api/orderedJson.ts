import { asRecord } from './read';

// JSON.parse (like every JS object) lists integer-like keys such as "10" or "2024"
// first; objects keyed by symbol or date must keep the order the service sent.
// The reader remembers each object's keys as they arrived.
const arrivalOrder = new WeakMap<object, string[]>();

// The reader scans by character code, without regular expressions and without recursion:
// engines differ in how long a string a pattern can match (WebKit's gives up at a few
// megabytes) and in how deep a call stack may grow.
const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const MINUS = 0x2d;
const DOT = 0x2e;
const ZERO = 0x30;
const NINE = 0x39;
const SIMPLE_ESCAPE = new Uint8Array(128);
for (const char of '"\\/bfnrt') SIMPLE_ESCAPE[char.charCodeAt(0)] = 1;

const isDigit = (code: number) => code >= ZERO && code <= NINE;
const isHexDigit = (code: number) => isDigit(code) || ((code | 0x20) >= 0x61 && (code | 0x20) <= 0x66);

interface OpenObject {
  object: Record<string, unknown>;
  keys: string[];
  key: string;
}
type Open = unknown[] | OpenObject;

export function parseOrderedJson(text: string): unknown {
  let at = 0;
  const fail = (): never => {
    throw new SyntaxError(`Invalid JSON at position ${at}`);
  };
  const skipWhitespace = () => {
    for (let code = text.charCodeAt(at); code === 0x20 || code === 0x09 || code === 0x0a || code === 0x0d;) {
      code = text.charCodeAt(++at);
    }
  };
  const take = (char: string) => {
    skipWhitespace();
    if (text[at] !== char) return false;
    at++;
    return true;
  };
  const expect = (char: string) => take(char) || fail();

  const string = (): string => {
    if (text.charCodeAt(at) !== QUOTE) fail();
    const start = at++;
    let escaped = false;
    for (;;) {
      const code = text.charCodeAt(at);
      if (code === QUOTE) break;
      // NaN past the end, and raw control characters, are not string content.
      if (!(code >= 0x20)) fail();
      if (code === BACKSLASH) {
        escaped = true;
        const kind = text.charCodeAt(++at);
        if (kind === 0x75) {
          for (let i = 1; i <= 4; i++) if (!isHexDigit(text.charCodeAt(at + i))) fail();
          at += 4;
        } else if (SIMPLE_ESCAPE[kind] !== 1) fail();
      }
      at++;
    }
    at++;
    // The slice is known valid; JSON.parse decodes its escapes, lone surrogates included.
    return escaped ? (JSON.parse(text.slice(start, at)) as string) : text.slice(start + 1, at - 1);
  };

  const digits = () => {
    const start = at;
    while (isDigit(text.charCodeAt(at))) at++;
    if (at === start) fail();
  };
  const number = (): number => {
    const start = at;
    if (text.charCodeAt(at) === MINUS) at++;
    if (text.charCodeAt(at) === ZERO) at++;
    else digits();
    if (text.charCodeAt(at) === DOT) {
      at++;
      digits();
    }
    if ((text.charCodeAt(at) | 0x20) === 0x65) {
      at++;
      if (text[at] === '+' || text[at] === '-') at++;
      digits();
    }
    return Number(text.slice(start, at));
  };

  const literal = (word: string, value: unknown) => {
    if (!text.startsWith(word, at)) return fail();
    at += word.length;
    return value;
  };

  const scalar = (): unknown => {
    const code = text.charCodeAt(at);
    if (code === QUOTE) return string();
    if (code === MINUS || isDigit(code)) return number();
    if (code === 0x74) return literal('true', true);
    if (code === 0x66) return literal('false', false);
    if (code === 0x6e) return literal('null', null);
    return fail();
  };

  const key = (): string => {
    skipWhitespace();
    const name = string();
    expect(':');
    return name;
  };

  const add = (open: Open, item: unknown) => {
    if (Array.isArray(open)) {
      open.push(item);
      return;
    }
    const { object, keys, key: name } = open;
    // A repeated key keeps its first place and its last value, as with JSON.parse.
    if (!Object.prototype.hasOwnProperty.call(object, name)) keys.push(name);
    // Defined, not assigned: a "__proto__" key must stay an ordinary member.
    if (name === '__proto__')
      Object.defineProperty(object, name, { value: item, writable: true, enumerable: true, configurable: true });
    else object[name] = item;
  };

  const stack: Open[] = [];
  for (;;) {
    // Opens containers until a complete value is in hand.
    skipWhitespace();
    let item: unknown;
    if (take('{')) {
      const object: Record<string, unknown> = {};
      const keys: string[] = [];
      arrivalOrder.set(object, keys);
      if (take('}')) item = object;
      else {
        stack.push({ object, keys, key: key() });
        continue;
      }
    } else if (take('[')) {
      if (take(']')) item = [];
      else {
        stack.push([]);
        continue;
      }
    } else item = scalar();

    // Hands the value to its container, closing every container it completes.
    for (;;) {
      const open = stack[stack.length - 1];
      if (!open) {
        skipWhitespace();
        if (at < text.length) fail();
        return item;
      }
      add(open, item);
      if (take(',')) {
        if (!Array.isArray(open)) open.key = key();
        break;
      }
      expect(Array.isArray(open) ? ']' : '}');
      stack.pop();
      item = Array.isArray(open) ? open : open.object;
    }
  }
}

/** Keys of a JSON object in arrival order; other plain objects give their own key order. */
export const orderedKeys = (value: unknown): string[] =>
  asRecord(value) ? [...(arrivalOrder.get(value as object) ?? Object.keys(value as object))] : [];

export const orderedEntries = (value: unknown): [string, unknown][] =>
  orderedKeys(value).map((key) => [key, (value as Record<string, unknown>)[key]]);
