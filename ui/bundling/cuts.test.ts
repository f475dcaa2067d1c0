// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { dropExports, dropMembers } from './cuts';

/** Runs a CommonJS module and lists what it exports. */
function exportsOf(code: string): string[] {
  const exports = {};
  new Function('exports', code)(exports);
  return Object.keys(exports);
}

describe('dropExports', () => {
  const module = [
    "'use strict';",
    'function tick() { return exports.now() + 1; }',
    'exports.now = function () { return 1; };',
    'exports.tick = tick;',
    'exports.unused = function () { return tick(); };',
    'exports.alsoUnused = 2;',
    'if (typeof tick === "function") { exports.guarded = 3; }',
  ].join('\n');

  it('removes the top-level exports not kept, but none the module reads back or sets conditionally', () => {
    expect(exportsOf(dropExports(module, new Set(['tick'])))).toEqual(['now', 'tick', 'guarded']);
  });

  it('leaves the module whole when everything is kept', () => {
    expect(dropExports(module, new Set(['now', 'tick', 'unused', 'alsoUnused']))).toBe(module);
  });
});

describe('dropMembers', () => {
  /** Runs `code` after the cut and returns the result of `read`, with `a` and `e` defined for shorthands. */
  const after = (code: string, names: string[], read: string) =>
    new Function(`const a = 0, e = 0; ${dropMembers(code, names)}; return ${read};`)();

  it.each([
    ['first, middle and last members', 'const o = { a, b: 1, "c": 2, d() {}, e };', ['a', 'c', 'e'], ['b', 'd']],
    ['a member whose value holds a namesake', 'const o = { a: { a: 1, b: 2 }, c: 3 };', ['a'], ['c']],
    ['a member followed by a comment', 'const o = { a: 1, // note\n b: 2 };', ['a'], ['b']],
  ])('removes %s from an object literal', (_, code, names, kept) => {
    expect(after(code, names, 'Object.keys(o)')).toEqual(kept);
  });

  it('removes the name from every object literal and class body', () => {
    const code = 'const o = { w() {}, r: 1 }; const p = { w: 2 }; class K { w() {} t() {} }';
    const read = '[o, p, K.prototype].map((v) => Object.getOwnPropertyNames(v))';
    expect(after(code, ['w'], read)).toEqual([['r'], [], ['constructor', 't']]);
  });

  it('stops at a name declared nowhere, naming it', () => {
    expect(() => dropMembers('const o = { a: 1 };', ['a', 'gone'])).toThrow(/gone/);
  });
});
