import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { fence, stretches, textWithout, unfenced } from './ui-sourcemap.mjs';

const BASE64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const vlq = (value) => {
  let rest = value < 0 ? (-value << 1) | 1 : value << 1;
  let out = '';
  do {
    const digit = rest & 31;
    rest >>>= 5;
    out += BASE64[digit | (rest ? 32 : 0)];
  } while (rest);
  return out;
};

/**
 * A minified script and its map, built from lines of `[text, source]` runs (source null: the
 * bundler's glue), the way a bundler writes them: columns restart on each line, the source index
 * and original positions are deltas from the segment before.
 */
function generated(lines) {
  let last = { source: 0, line: 0, column: 0 };
  const mappings = lines.map((runs) => {
    let column = 0;
    let previous = 0;
    return runs
      .map(([text, source], index) => {
        const fields = [column - previous];
        if (source !== null) {
          const at = { source, line: index, column: text.length };
          fields.push(at.source - last.source, at.line - last.line, at.column - last.column);
          last = at;
        }
        previous = column;
        column += text.length;
        return fields.map(vlq).join('');
      })
      .join(',');
  });
  return {
    code: lines.map((runs) => runs.map(([text]) => text).join('')).join('\n'),
    map: { mappings: mappings.join(';') },
  };
}

const pieces = (code, map, names) => stretches(code, map).map(({ text, from }) => ({ text, source: names[from] }));

describe('a script cut by its source map', () => {
  // Long runs push columns past one base-64 digit; sources go back and forth; glue sits between.
  const long = `var a=${'1'.repeat(70)};`;
  const { code, map } = generated([
    [
      [long, 0],
      ['var b=2;', 1],
      ['/*glue*/', null],
      ['var c=3;', 2],
    ],
    [
      ['a(', 0],
      ['b(c)', 1],
      [')', 0],
    ],
  ]);
  const file = { pieces: pieces(code, map, ['a.ts', 'b.ts', 'c.ts']) };

  // A line's break goes with the last stretch on it.
  it('gives every byte to one module or to the glue, and loses none', () => {
    assert.equal(file.pieces.map((piece) => piece.text).join(''), code);
    const bySource = (name) =>
      file.pieces
        .filter((piece) => piece.source === name)
        .map((piece) => piece.text)
        .join('');
    assert.deepEqual(['a.ts', 'b.ts', 'c.ts', undefined].map(bySource), [
      `${long}a()`,
      'var b=2;b(c)',
      'var c=3;\n',
      '/*glue*/',
    ]);
  });

  it("takes out exactly the chosen modules' text, and the glue only when asked", () => {
    for (const [leaveOut, expected] of [
      [(source) => source === 'b.ts', `${long}/*glue*/var c=3;\na()`],
      [(source) => source !== 'a.ts', `${long}a()`],
      [(source) => source === undefined, `${long}var b=2;var c=3;\na(b(c))`],
    ]) {
      assert.equal(textWithout(file, leaveOut), expected);
    }
  });
});

describe('fenced stylesheets', () => {
  it('give what lies between their fences to their file and leave no fence behind', () => {
    const css = `.a{}${fence('open', 1)}.b{}${fence('close', 1)}.c{}`;
    assert.deepEqual(unfenced([{ text: css }], ['x.css', 'y.css']), [
      { text: '.a{}', source: undefined },
      { text: '.b{}', source: 'y.css' },
      { text: '.c{}', source: undefined },
    ]);
  });

  it('cut a string a script carries, across pieces, and keep the rest with its module', () => {
    const script = [
      { text: 'var s=`', source: undefined },
      { text: `${fence('open', 0)}.d{}`, source: 'm.ts' },
      { text: `.e{}${fence('close', 0)}\``, source: undefined },
      { text: ';f(s)', source: 'm.ts' },
    ];
    assert.deepEqual(unfenced(script, ['x.css']), [
      { text: 'var s=`', source: undefined },
      { text: '.d{}', source: 'x.css' },
      { text: '.e{}', source: 'x.css' },
      { text: '`', source: undefined },
      { text: ';f(s)', source: 'm.ts' },
    ]);
  });
});
