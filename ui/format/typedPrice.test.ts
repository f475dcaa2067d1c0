import { describe, expect, it } from 'vitest';
import { readTypedPrice } from './typedPrice';

describe('a typed price', () => {
  it.each([
    ['65000', 65000],
    ['1.2345', 1.2345],
    ['  42 ', 42],
    ['+7', 7],
    ['.5', 0.5],
    ['5.', 5],
    // as the prompt pre-fills a tiny entry price
    ['1e-7', 1e-7],
    ['2E3', 2000],
    ['1,234.50', 1234.5],
    ['1,234,567', 1234567],
    ['12,345.', 12345],
    ['1 234.50', 1234.5],
    ['1 234,50', 1234.5],
    ['1 234', 1234],
    ['1\u202f234,5', 1234.5],
    ['1\u00a0234 567', 1234567],
    ['12,5', 12.5],
    ['0,00001234', 0.00001234],
    ['1,2345', 1.2345],
    ['1234,567', 1234.567],
  ])('%j is %s', (typed, price) => {
    expect(readTypedPrice(typed)).toEqual({ ok: true, price });
  });

  it.each([
    ['', 'Type the price to close at, such as 1234.5.'],
    ['   ', 'Type the price to close at, such as 1234.5.'],
    ['1,234', '"1,234" could be 1234 or 1.234: type it without the comma.'],
    ['65,000', '"65,000" could be 65000 or 65.000: type it without the comma.'],
    ['0', 'A price must be above 0; "0" is not.'],
    ['0.0', 'A price must be above 0; "0.0" is not.'],
    ['-3', 'A price must be above 0; "-3" is not.'],
    ['-1,234.5', 'A price must be above 0; "-1,234.5" is not.'],
    ['abc', '"abc" is not a price: type a number such as 1234.5.'],
    ['1.5abc', '"1.5abc" is not a price: type a number such as 1234.5.'],
    ['12.5 USD', '"12.5 USD" is not a price: type a number such as 1234.5.'],
    ['$12', '"$12" is not a price: type a number such as 1234.5.'],
    ['1.234,50', '"1.234,50" is not a price: type a number such as 1234.5.'],
    ['1,23,456', '"1,23,456" is not a price: type a number such as 1234.5.'],
    ['1,234,5', '"1,234,5" is not a price: type a number such as 1234.5.'],
    ['1 23', '"1 23" is not a price: type a number such as 1234.5.'],
    ['1.2.3', '"1.2.3" is not a price: type a number such as 1234.5.'],
    ['0x10', '"0x10" is not a price: type a number such as 1234.5.'],
    ['Infinity', '"Infinity" is not a price: type a number such as 1234.5.'],
    ['1e999', '"1e999" is not a price: type a number such as 1234.5.'],
    ['NaN', '"NaN" is not a price: type a number such as 1234.5.'],
  ])('%j is refused', (typed, reason) => {
    expect(readTypedPrice(typed)).toEqual({ ok: false, reason });
  });
});
