import { describe, expect, it } from 'vitest';
import { equityCurve } from './equityCurve';

describe('equityCurve', () => {
  it.each([[[]], [[10000]]])('draws nothing for fewer than two values: %j', (values) => {
    expect(equityCurve(values)).toBeUndefined();
  });

  it.each([
    ['two equal points lie on the bottom line', [10000, 10000], '0,150 800,150'],
    ['a rising curve spans the height inside the margins', [10000, 10500, 11000], '0,150 400,80 800,10'],
    ['a dip in the middle', [10200, 9800, 10000], '0,10 400,150 800,80'],
    ['negative values', [-5, 0, -10], '0,80 400,10 800,150'],
  ])('%s', (_case, values, points) => {
    expect(equityCurve(values)?.points).toBe(points);
  });

  it.each([
    [[9000, 10000], '#22c55e'],
    [[12000, 9999.99], '#ef4444'],
    [[12000, 10000.01], '#22c55e'],
  ])('colours %j by its last value: %s', (values, colour) => {
    expect(equityCurve(values)!.colour).toBe(colour);
  });
});
