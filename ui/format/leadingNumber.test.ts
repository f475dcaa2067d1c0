import { describe, expect, it } from 'vitest';
import { leadingNumber } from './leadingNumber';

describe('leading number', () => {
  it.each([
    ['65000', 65000],
    ['1.2345', 1.2345],
    ['1.5abc', 1.5],
    ['12.5 USD', 12.5],
    ['  \t42', 42],
    ['-3.5', -3.5],
    ['+7', 7],
    ['.5', 0.5],
    ['5.', 5],
    ['1e3x', 1000],
    ['2E-2', 0.02],
    // an exponent without digits is not part of the number
    ['1e', 1],
    ['1.2.3', 1.2],
    ['0x10', 0],
    ['0', 0],
    ['0.0', 0],
    ['', undefined],
    ['   ', undefined],
    ['abc', undefined],
    ['$12', undefined],
    ['.', undefined],
    ['-', undefined],
    ['Infinity', undefined],
    ['1e999', undefined],
  ])('%j gives %s', (text, value) => {
    expect(leadingNumber(text)).toBe(value);
  });
});
