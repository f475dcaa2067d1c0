import { describe, expect, it } from 'vitest';
import {
  fixed,
  fixedAwayFromZero,
  fixedOrMissing,
  formatConfidence,
  formatMillions,
  formatPrice,
  grouped,
  percent,
  plainNumber,
  plusSign,
  signedPercent,
} from './number';

describe('price rule', () => {
  it.each([
    [0, '—'],
    [-0, '—'],
    [undefined, '—'],
    [1.23456789, '1.23457'],
    [9.5, '9.50000'],
    [9.999996, '10.00000'],
    [10, '10.00'],
    [10.125, '10.13'],
    [65000.5, '65000.50'],
    [1234567.891, '1234567.89'],
    [0.015625, '0.01563'],
    [0.01, '0.01000'],
    // below a hundredth: four significant digits, so that close levels stay apart
    [0.0000123, '0.00001230'],
    [0.0000119, '0.00001190'],
    [0.00512, '0.005120'],
    [0.009999, '0.009999'],
    [0.0099996, '0.01000'],
    [0.000099996, '0.0001000'],
    [0.00012346, '0.0001235'],
    [-0.0000123, '-0.00001230'],
    [1e-120, '1.000e-120'],
    [-3.5, '-3.50000'],
    [-15.5, '-15.50000'],
    [NaN, '—'],
    [Infinity, '—'],
  ])('%s gives %s', (value, text) => {
    expect(formatPrice(value)).toBe(text);
  });
});

describe('fixed', () => {
  it.each([
    [10.125, 2, '10.13'],
    [0.125, 2, '0.13'],
    [2.5, 0, '3'],
    // 1.005 is stored just below the half, so it rounds down
    [1.005, 2, '1.00'],
    // halfway negatives go to the larger candidate, toward zero
    [-10.125, 2, '-10.12'],
    [-0.125, 2, '-0.12'],
    [-2.5, 0, '-2'],
    [-1.005, 2, '-1.00'],
    [-10.126, 2, '-10.13'],
    [-0.001, 2, '-0.00'],
    [0, 3, '0.000'],
  ])('fixed(%s, %s) is %s', (value, decimals, text) => {
    expect(fixed(value, decimals)).toBe(text);
  });
});

describe('confidence rule', () => {
  it.each([
    [0.876, '88'],
    [0.125, '13'],
    [0.82, '82'],
    [1, '100'],
    [0, '0'],
    [-0.125, '-12'],
    [-0.004, '0'],
    [undefined, '—'],
    [NaN, '—'],
  ])('%s gives %s', (value, text) => {
    expect(formatConfidence(value)).toBe(text);
  });
});

describe('plain number form', () => {
  it.each([
    [65000.5, '65000.5'],
    [64000, '64000'],
    [0.1 + 0.2, '0.30000000000000004'],
    [0.000001, '0.000001'],
    [0.0000001, '1e-7'],
    [1e21, '1e+21'],
    [-2.5, '-2.5'],
    [undefined, '—'],
  ])('%s gives %s', (value, text) => {
    expect(plainNumber(value)).toBe(text);
  });
});

describe('plus sign', () => {
  it.each([
    [1, false, '+'],
    [0, false, ''],
    [-0, false, ''],
    [-1, false, ''],
    [0, true, '+'],
    [-0.001, true, ''],
  ])('%s (from zero: %s) gives "%s"', (value, fromZero, sign) => {
    expect(plusSign(value, fromZero)).toBe(sign);
  });

  it('composes with fixed decimals the way the panels show changes', () => {
    expect(plusSign(-0.04, true) + fixed(-0.04, 1)).toBe('-0.0');
    expect(plusSign(2.345, true) + fixed(2.345, 2)).toBe('+2.35');
  });
});

describe('grouped', () => {
  it('follows the default locale with at most three decimals', () => {
    expect(grouped(1234567.891234)).toBe((1234567.891234).toLocaleString());
    expect(grouped(12345)).toBe((12345).toLocaleString(undefined, { maximumFractionDigits: 3 }));
  });

  it('writes negative zero as a plain zero', () => {
    expect(grouped(-0)).toBe('0');
  });

  it.each([
    // value, most decimals, the same text as this whole or short number in the default locale
    [10000.456, 2, 10000.46],
    [10000.4, 2, 10000.4],
    [65000, 3, 65000],
    [0.00012345, 3, 0],
    [-1234.567, 2, -1234.57],
  ])('rounds %s to at most %s decimals and drops trailing zeros', (value, decimals, shown) => {
    expect(grouped(value, decimals)).toBe(shown.toLocaleString());
  });
});

describe('fixed away from zero', () => {
  it.each([
    [-12.5, 2, '-12.50'],
    [-0.125, 2, '-0.13'],
    [0.125, 2, '0.13'],
    [-2.5, 0, '-3'],
    // stored just below the half
    [1.005, 2, '1.00'],
    [-0.001, 2, '-0.00'],
    [0, 2, '0.00'],
    [-0, 2, '0.00'],
    [65000, 4, '65000.0000'],
  ])('fixedAwayFromZero(%s, %s) is %s', (value, decimals, text) => {
    expect(fixedAwayFromZero(value, decimals)).toBe(text);
  });
});

describe('millions from thousands', () => {
  it.each([
    [2500, '$2.5M'],
    [1234567, '$1234.6M'],
    [1250, '$1.3M'],
    [49, '$0.0M'],
    [0, '$0.0M'],
    [-1500, '$-1.5M'],
    [undefined, '—'],
    [NaN, '—'],
  ])('%s gives %s', (value, text) => {
    expect(formatMillions(value)).toBe(text);
  });
});

describe('fixed decimals and percentages of a field that may be missing', () => {
  it.each([
    [0, 2, '0.00%', '+0.00%'],
    [-0, 1, '0.0%', '+0.0%'],
    [-0.04, 1, '-0.0%', '-0.0%'],
    [0.04, 1, '0.0%', '+0.0%'],
    [12.345, 1, '12.3%', '+12.3%'],
    [-2.5, 1, '-2.5%', '-2.5%'],
    [66.5, 0, '67%', '+67%'],
    [12345.678, 2, '12345.68%', '+12345.68%'],
    [undefined, 1, '—', '—'],
    [NaN, 1, '—', '—'],
    [Infinity, 1, '—', '—'],
  ])('%s with %s decimals reads %s, signed %s', (value, decimals, plain, signed) => {
    expect(fixedOrMissing(value, decimals)).toBe(plain === '—' ? plain : plain.slice(0, -1));
    expect(percent(value, decimals)).toBe(plain);
    expect(signedPercent(value, decimals)).toBe(signed);
  });
});
