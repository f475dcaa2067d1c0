import { describe, expect, it } from 'vitest';
import { agreementColour, verdictColour } from './AlignmentSection';
import { netColour, weekChangeColour } from './CotSection';
import { fearGreedColour, fundingColour } from './WhaleSection';

const GREEN = 'var(--green)';
const RED = 'var(--red)';
const YELLOW = 'var(--yellow)';
const MUTED = 'var(--text-muted)';

describe('COT colours', () => {
  it.each([
    [1, GREEN],
    [0.001, GREEN],
    [0, RED],
    [-0, RED],
    [-5, RED],
    [undefined, RED],
  ])('net position %s is %s', (net, colour) => expect(netColour(net)).toBe(colour));

  it.each([
    [300, GREEN],
    [0, MUTED],
    [-0, MUTED],
    [-1500, RED],
    [undefined, MUTED],
  ])('weekly change %s is %s', (change, colour) => expect(weekChangeColour(change)).toBe(colour));
});

describe('whale colours', () => {
  it.each([
    [100, RED],
    [60, RED],
    [59.99, YELLOW],
    [41, YELLOW],
    [40, GREEN],
    [0, GREEN],
    [undefined, YELLOW],
  ])('Fear & Greed %s is %s', (value, colour) => expect(fearGreedColour(value)).toBe(colour));

  it.each([
    [0.0125, GREEN],
    [0, RED],
    [-0.01, RED],
    [undefined, RED],
  ])('funding rate %s is %s', (rate, colour) => expect(fundingColour(rate)).toBe(colour));
});

describe('alignment colours', () => {
  it.each([
    [100, GREEN],
    [67, GREEN],
    [66.9, YELLOW],
    [34, YELLOW],
    [33, RED],
    [0, RED],
    [undefined, YELLOW],
  ])('agreement %s is %s', (agreement, colour) => expect(agreementColour(agreement)).toBe(colour));

  it.each([
    ['CONFIRMED', GREEN],
    ['DIVERGENCE', RED],
    ['PARTIAL', YELLOW],
    ['confirmed', YELLOW],
    [undefined, YELLOW],
  ])('verdict %s is %s', (verdict, colour) => expect(verdictColour(verdict)).toBe(colour));
});
