import { describe, expect, it } from 'vitest';
import { orderedEntries, orderedKeys, parseOrderedJson } from './orderedJson';

describe('parseOrderedJson', () => {
  it('keeps the arrival order of integer-like keys, which JSON.parse moves to the front', () => {
    const text = '{"10": 1, "9": 2, "b": 3, "a": 4}';
    expect(Object.keys(JSON.parse(text))).toEqual(['9', '10', 'b', 'a']);

    const value = parseOrderedJson(text) as Record<string, number>;
    expect(orderedKeys(value)).toEqual(['10', '9', 'b', 'a']);
    expect(orderedEntries(value)).toEqual([
      ['10', 1],
      ['9', 2],
      ['b', 3],
      ['a', 4],
    ]);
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
    '["\\ud800", "\\udc00\\ud83d", "x\\uDFFF"]',
    '["raw \ud800 lone", "\u007f", ""]',
    '{"": 1, "constructor": 2, "toString": 3}',
    '[-0, 1E400, -1e-400, 0.1e1]',
  ])('reads %s as JSON.parse does', (text) => {
    expect(parseOrderedJson(text)).toEqual(JSON.parse(text));
  });

  it.each([
    ['plain', 'é ', 'é '],
    ['escaped', 'a\\"\\\\\\n\\u00e9', 'a"\\\né'],
  ])('reads a 5 MB %s string whole', (_, written, read) => {
    const times = Math.ceil((5 * 2 ** 20) / written.length);
    const value = parseOrderedJson(`[{"id": 1, "reasoning": "${written.repeat(times)}", "symbol": "BTC/USDT"}]`) as {
      reasoning: string;
    }[];
    // One boolean: a failed comparison would otherwise print megabytes.
    expect(value[0]!.reasoning === read.repeat(times)).toBe(true);
    expect(orderedKeys(value[0])).toEqual(['id', 'reasoning', 'symbol']);
  });

  it('reads deep nesting without running out of stack', () => {
    const depth = 10_000;
    let value = parseOrderedJson(`${'{"10": ['.repeat(depth)}1${']}'.repeat(depth)}`);
    let levels = 0;
    while (orderedKeys(value).join() === '10') {
      value = (value as Record<string, unknown[]>)['10']![0];
      levels++;
    }
    expect([levels, value]).toEqual([depth, 1]);
    expect(() => parseOrderedJson('['.repeat(100_000))).toThrow(SyntaxError);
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
    '"\\a"',
    '"\\U0041"',
    '"\\u00G1"',
    '"\\\'"',
    '"\\ "',
    '"\\',
    '"abc\\"',
    '"nul\u0000"',
    '-',
    '1e',
    '1e+',
    '-01',
    '0x1',
    '1.e3',
    '- 1',
    'Infinity',
    '[',
    '[1,',
    '{"a":',
    '{"a"',
    '{,}',
    '{"a": 1,, "b": 2}',
    ']',
    '{"a": 1]',
    '[1}',
    '{1: 2}',
    '"a" x',
    '\u00a0 1',
  ])('rejects %j', (text) => {
    expect(() => JSON.parse(text)).toThrow(SyntaxError);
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
