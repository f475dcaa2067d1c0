import { describe, expect, it } from 'vitest';
import { fractionOfPercent, percentOfFraction } from './percentFraction';

describe('a fraction as per cent', () => {
  it.each([
    [0.02, '2'],
    [0.015, '1.5'],
    // times 100 in binary, each of these is off in its last digit
    [0.29, '29'],
    [0.57, '57'],
    [0.007, '0.7'],
    [0.004, '0.4'],
    [0.005, '0.5'],
    [0.1249, '12.49'],
    [0.25, '25'],
    [1, '100'],
    [0, '0'],
    [-0, '0'],
    [-0.015, '-1.5'],
    // JavaScript writes these with an exponent
    [5e-7, '0.00005'],
    [1.5e-9, '1.5e-7'],
  ])('%s reads %s', (fraction, text) => {
    expect(percentOfFraction(fraction)).toBe(text);
  });
});

describe('typed per cent as a fraction', () => {
  it.each([
    ['2', 0.02],
    ['1.5', 0.015],
    // divided by 100 in binary, each of these is off in its last digit
    ['0.7', 0.007],
    ['1.1', 0.011],
    ['0.4', 0.004],
    ['12.49', 0.1249],
    ['25', 0.25],
    ['-2', -0.02],
    ['+7', 0.07],
    ['.5', 0.005],
    ['5.', 0.05],
    ['1e1', 0.1],
    ['1.5E-1', 0.0015],
    ['3abc', 0.03],
    [' 1.5 ', 0.015],
    ['', undefined],
    ['abc', undefined],
    ['Infinity', undefined],
    ['1e999', undefined],
  ])('%j gives %s', (text, fraction) => {
    expect(fractionOfPercent(text)).toBe(fraction);
  });

  it.each([0.015, 0.004, 0.0125, 0.29, 0.007, 0.1249, 0.33333])(
    'brings %s back unchanged through its per cent',
    (f) => {
      expect(fractionOfPercent(percentOfFraction(f))).toBe(f);
    },
  );
});
