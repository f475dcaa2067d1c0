import { asRecord } from './read';

// JSON.parse (like every JS object) lists integer-like keys such as "10" or "2024"
// first; objects keyed by symbol or date must keep the order the service sent.
// The reader remembers each object's keys as they arrived.
const arrivalOrder = new WeakMap<object, string[]>();

const WHITESPACE = /[ \t\n\r]*/y;
const STRING = /"(?:[^"\\\u0000-\u001f]|\\(?:["\\/bfnrt]|u[\dA-Fa-f]{4}))*"/y;
const NUMBER = /-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?/y;
const LITERAL = /true|false|null/y;

export function parseOrderedJson(text: string): unknown {
  let at = 0;
  const fail = (): never => {
    throw new SyntaxError(`Invalid JSON at position ${at}`);
  };
  const match = (pattern: RegExp) => {
    pattern.lastIndex = at;
    const found = pattern.exec(text)?.[0];
    if (found !== undefined) at = pattern.lastIndex;
    return found;
  };
  const take = (char: string) => {
    match(WHITESPACE);
    if (text[at] !== char) return false;
    at++;
    return true;
  };
  const expect = (char: string) => take(char) || fail();
  // Scalars are single tokens: JSON.parse decodes them (escapes, surrogates, exponents).
  const token = (...patterns: RegExp[]): unknown => {
    match(WHITESPACE);
    for (const pattern of patterns) {
      const found = match(pattern);
      if (found !== undefined) return JSON.parse(found);
    }
    return fail();
  };

  const value = (): unknown => {
    if (take('{')) {
      const object: Record<string, unknown> = {};
      const keys: string[] = [];
      if (!take('}')) {
        do {
          const key = token(STRING) as string;
          expect(':');
          const item = value();
          // A repeated key keeps its first place and its last value, as with JSON.parse.
          if (!Object.prototype.hasOwnProperty.call(object, key)) keys.push(key);
          // Defined, not assigned: a "__proto__" key must stay an ordinary member.
          Object.defineProperty(object, key, { value: item, writable: true, enumerable: true, configurable: true });
        } while (take(','));
        expect('}');
      }
      arrivalOrder.set(object, keys);
      return object;
    }
    if (take('[')) {
      const list: unknown[] = [];
      if (!take(']')) {
        do list.push(value());
        while (take(','));
        expect(']');
      }
      return list;
    }
    return token(STRING, NUMBER, LITERAL);
  };

  const result = value();
  match(WHITESPACE);
  if (at < text.length) fail();
  return result;
}

/** Keys of a JSON object in arrival order; other plain objects give their own key order. */
export const orderedKeys = (value: unknown): string[] =>
  asRecord(value) ? [...(arrivalOrder.get(value as object) ?? Object.keys(value as object))] : [];

export const orderedEntries = (value: unknown): [string, unknown][] =>
  orderedKeys(value).map((key) => [key, (value as Record<string, unknown>)[key]]);
