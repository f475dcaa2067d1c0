import { describe, expect, it } from 'vitest';
import { orDash, price4, signedFixed, signedFixed2, signedGrouped } from './signed';

describe('signed figures', () => {
  it.each([
    [1234.5, '+1,234.5'],
    [0, '0'],
    [-1234, '-1,234'],
    [undefined, '—'],
  ])('signedGrouped(%s) is %s', (value, text) => {
    expect(signedGrouped(value)).toBe(text);
  });

  it.each([
    [1.234, 1, '+1.2'],
    [0, 2, '0.00'],
    [-0.5, 2, '-0.50'],
    [undefined, 2, '—'],
  ])('signedFixed(%s, %s) is %s', (value, decimals, text) => {
    expect(signedFixed(value, decimals)).toBe(text);
  });

  it.each([
    [0, '+0.00'],
    [0.125, '+0.13'],
    [-0.125, '-0.13'],
    [12.5, '+12.50'],
  ])('signedFixed2(%s) is %s', (value, text) => {
    expect(signedFixed2(value)).toBe(text);
  });

  it.each([
    [1.23456, '1.2346'],
    [0.00005, '0.0001'],
    [undefined, ''],
  ])('price4(%s) is %s', (value, text) => {
    expect(price4(value)).toBe(text);
  });

  it('orDash writes the text of a number and "—" for none', () => {
    expect(orDash(3, (v) => `${v}%`)).toBe('3%');
    expect(orDash(undefined, (v) => `${v}%`)).toBe('—');
  });
});
