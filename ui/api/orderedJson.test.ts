import { describe, expect, it } from 'vitest';
import { orderedEntries, orderedKeys, parseOrderedJson } from './orderedJson';

describe('parseOrderedJson', () => {
  it('keeps the arrival order of integer-like keys, which JSON.parse moves to the front', () => {
    const text = '{"10": 1, "9": 2, "b": 3, "a": 4}';
    expect(Object.keys(JSON.parse(text))).toEqual(['9', '10', 'b', 'a']);

    const value = parseOrderedJson(text) as Record<string, number>;
    expect(orderedKeys(value)).toEqual(['10', '9', 'b', 'a']);
    expect(orderedEntries(value)).toEqual([['10', 1], ['9', 2], ['b', 3], ['a', 4]]);
    expect(value['10']).toBe(1);
    expect(value.a).toBe(4);
  });

  it('keeps the order in nested objects, also inside arrays', () => {
    const value = parseOrderedJson(
      '{"2024-03-02": {"20": "x", "3": "y"}, "2024-03-01": [{"1h": 1, "10": 2, "4h": 3}], "1": null}',
    ) as Record<string, unknown>;
    expect(orderedKeys(value)).toEqual(['2024-03-02', '2024-03-01', '1']);
    expect(orderedKeys(value['2024-03-02'])).toEqual(['20', '3']);
    expect(orderedKeys((value['2024-03-01'] as unknown[])[0])).toEqual(['1h', '10', '4h']);
  });

  it.each([
    '{"s": "quote \\" backslash \\\\ slash \\/ \\b\\f\\n\\r\\t \\u00e9 \\ud83d\\ude80"}',
    '"été 🚀 ₿"',
    '[0, -0, 12, -3.25, 1e3, 1.5E-2, 2e+2, 123456789012345678901234567890]',
    '[true, false, null, {}, [], [[]], {"a": {}}]',
    ' \t\r\n {"a" : [ 1 , 2 ] } \n',
    '{"a": 1, "b": 2, "a": 3}',
  ])('reads %s as JSON.parse does', (text) => {
    expect(parseOrderedJson(text)).toEqual(JSON.parse(text));
  });

  it('keeps the first place of a repeated key', () => {
    expect(orderedKeys(parseOrderedJson('{"b": 1, "a": 2, "b": 3}'))).toEqual(['b', 'a']);
  });

  it('reads a "__proto__" key as an ordinary member, not as the prototype', () => {
    const value = parseOrderedJson('{"__proto__": {"detail": "x"}}') as Record<string, unknown>;
    expect(Object.getPrototypeOf(value)).toBe(Object.prototype);
    expect(orderedEntries(value)).toEqual([['__proto__', { detail: 'x' }]]);
  });

  it.each([
    '',
    '   ',
    '{',
    '{"a": 1,}',
    '[1, 2,]',
    '[1 2]',
    '{"a" 1}',
    "{'a': 1}",
    '{a: 1}',
    '01',
    '1.',
    '.5',
    '+1',
    'NaN',
    'nul',
    'truex',
    '"unterminated',
    '"\\x"',
    '"\\u12"',
    '"tab\tinside"',
    '{"a": 1} {"b": 2}',
  ])('rejects %j', (text) => {
    expect(() => parseOrderedJson(text)).toThrow(SyntaxError);
  });
});

describe('orderedKeys and orderedEntries', () => {
  it('fall back to the own key order for objects the reader did not build', () => {
    expect(orderedKeys({ b: 1, 2: 0, a: 3 })).toEqual(['2', 'b', 'a']);
  });

  it.each([null, undefined, 3, 'text', [1, 2], true])('give nothing for %j', (value) => {
    expect(orderedKeys(value)).toEqual([]);
    expect(orderedEntries(value)).toEqual([]);
  });
});
