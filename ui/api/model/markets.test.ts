import { describe, expect, it } from 'vitest';
import { parseOrderedJson } from '../orderedJson';
import { readAfricanBoard, readCommodities, readMacro, readNews, readOnchain, readSmartMoney } from './markets';

// Shapes a service can send instead of the expected one.
const NOT_OBJECTS = [undefined, null, 'busy', 42, true, [], [{}]];

describe('readAfricanBoard', () => {
  it('reads a well-formed stock as sent', () => {
    const stock = {
      name: 'Naspers',
      exchange: 'JSE',
      country: 'South Africa',
      currency: 'ZAR',
      signal: 'BUY',
      current_price: 12.3,
      daily_change_pct: -0,
      monthly_projection: {
        projected_next_month_pct: 1.5,
        projected_low_pct: -6.25,
        projected_high_pct: 5.5,
        ytd_return_pct: 14.4,
        avg_monthly_return_pct: 1.25,
        positive_months_pct: 66.5,
      },
      technical: { rsi: 54.3, support: 11.5, resistance: 13.25, trend: 'UPTREND' },
      ai_analysis: 'Momentum remains positive.',
    };
    const board = readAfricanBoard({ data: [stock] });
    expect(board).toEqual({ sent: 1, stocks: [stock] });
    // Negative zero stays itself: the view decides how it reads.
    expect(Object.is(board.stocks[0].daily_change_pct, -0)).toBe(true);
  });

  it.each([
    ['missing', {}],
    ['null', { name: null, current_price: null, monthly_projection: null, technical: null }],
    ['strings for numbers', { current_price: '12', daily_change_pct: '1', technical: { rsi: '50' } }],
    ['arrays for objects', { monthly_projection: [1.5], technical: [54] }],
    ['numbers for texts', { name: 7, exchange: 1, signal: 1, technical: { trend: 3 }, ai_analysis: false }],
    ['non-finite numbers', { current_price: Infinity, daily_change_pct: NaN }],
  ])('reads %s fields as no value', (_, stock) => {
    expect(readAfricanBoard({ data: [stock] }).stocks).toEqual([
      {
        name: '',
        exchange: '',
        country: '',
        currency: '',
        signal: '',
        ai_analysis: '',
        current_price: undefined,
        daily_change_pct: undefined,
        monthly_projection: {},
        technical: { trend: '' },
      },
    ]);
  });

  it('counts every entry sent but keeps only the objects without an error', () => {
    const board = readAfricanBoard({
      data: [{ name: 'A', error: 'timeout' }, { name: 'B', error: '' }, { name: 'C', error: null }, 'x', null],
    });
    expect(board.sent).toBe(5);
    expect(board.stocks.map((stock) => stock.name)).toEqual(['B', 'C']);
  });

  it.each([...NOT_OBJECTS, { data: 'pending' }, { data: {} }, { data: null }])(
    'reads %j as an empty list',
    (answer) => {
      expect(readAfricanBoard(answer)).toEqual({ sent: 0, stocks: [] });
    },
  );
});

describe('readCommodities', () => {
  it.each([
    [
      { symbol: 'XAU/USD', current_price: 2345.5, ytd_return_pct: -0, projected_next_month_pct: 0.5 },
      ['XAU/USD', 2345.5, -0, 0.5],
    ],
    [
      { symbol: 7, current_price: '2345', ytd_return_pct: null, projected_next_month_pct: [1] },
      ['', undefined, undefined, undefined],
    ],
    [{}, ['', undefined, undefined, undefined]],
  ])('reads %j', (entry, [symbol, current_price, ytd_return_pct, projected_next_month_pct]) => {
    expect(readCommodities({ commodities: [entry] })).toEqual([
      { symbol, current_price, ytd_return_pct, projected_next_month_pct },
    ]);
  });

  it('skips entries that are not objects', () => {
    expect(readCommodities({ commodities: [null, 'XAU/USD', [], { symbol: 'XAG/USD' }] })).toEqual([
      { symbol: 'XAG/USD' },
    ]);
  });

  it.each([...NOT_OBJECTS, { commodities: {} }])('reads %j as no commodities', (answer) => {
    expect(readCommodities(answer)).toEqual([]);
  });
});

describe('readSmartMoney', () => {
  it.each(NOT_OBJECTS)('reads %j as no answer', (answer) => expect(readSmartMoney(answer)).toBeUndefined());

  it('reads an empty object as empty sections', () => {
    expect(readSmartMoney({})).toEqual({
      cot: [],
      top_funds: [],
      whale: { fear_greed: undefined, long_short_ratios: [], funding_rates: [] },
      alignment: [],
      generated_at: undefined,
    });
  });

  it('keeps the order of keyed entries as sent, integer-like keys included', () => {
    const answer = parseOrderedJson(
      '{"cot":{"XAU/USD":{},"2024":{}},"alignment":{"ETH/USDT":{},"10":{}},' +
        '"whale":{"long_short_ratios":{"SOL":{},"1":{}},"funding_rates":{"B":{},"7":{}}}}',
    );
    const data = readSmartMoney(answer)!;
    expect(data.cot.map((row) => row.symbol)).toEqual(['XAU/USD', '2024']);
    expect(data.alignment.map((card) => card.symbol)).toEqual(['ETH/USDT', '10']);
    expect(data.whale.long_short_ratios.map((ratio) => ratio.symbol)).toEqual(['SOL', '1']);
    expect(data.whale.funding_rates.map((rate) => rate.symbol)).toEqual(['B', '7']);
  });

  it('reads COT rows, mistyped fields as no value', () => {
    const data = readSmartMoney({
      cot: {
        GOOD: {
          report_date: '2025-03-04',
          net_position: -0,
          net_change_wk: 300,
          bias: 'BULLISH',
          momentum: 'UP',
          signal: 'LONG',
        },
        BAD: { report_date: 20250304, net_position: '12', net_change_wk: null, bias: [], momentum: 1, signal: {} },
        NONE: null,
      },
    })!;
    const bare = {
      report_date: undefined,
      bias: undefined,
      momentum: undefined,
      net_position: undefined,
      net_change_wk: undefined,
    };
    expect(data.cot).toEqual([
      {
        symbol: 'GOOD',
        report_date: '2025-03-04',
        net_position: -0,
        net_change_wk: 300,
        bias: 'BULLISH',
        momentum: 'UP',
        signal: 'LONG',
      },
      { symbol: 'BAD', ...bare, signal: '' },
      { symbol: 'NONE', ...bare, signal: '' },
    ]);
  });

  it('reads funds: every holding counted, an empty error text as no error', () => {
    const data = readSmartMoney({
      top_funds: [
        {
          name: 'Berkshire',
          fund: 'Berkshire Inc',
          holdings: [{ name: 'Apple', value_k: 2500 }, 'junk', { value_k: '1' }],
        },
        { name: 'Bridgewater', error: 'EDGAR rate limit', holdings: [] },
        { name: 'Quiet', error: '' },
        null,
      ],
    })!;
    expect(data.top_funds).toEqual([
      {
        name: 'Berkshire',
        fund: 'Berkshire Inc',
        error: undefined,
        holdings: [{ name: 'Apple', value_k: 2500 }, {}, {}],
      },
      { name: 'Bridgewater', fund: undefined, error: 'EDGAR rate limit', holdings: [] },
      { name: 'Quiet', fund: undefined, error: undefined, holdings: [] },
      { name: undefined, fund: undefined, error: undefined, holdings: [] },
    ]);
  });

  it.each([
    [undefined, undefined],
    [null, undefined],
    ['72', undefined],
    [[72], undefined],
    [
      { value: 72, label: 'Greed' },
      { value: 72, label: 'Greed' },
    ],
    [
      { value: '72', label: 5 },
      { value: undefined, label: undefined },
    ],
  ])('reads the fear and greed block %j as %j', (fearGreed, expected) => {
    expect(readSmartMoney({ whale: { fear_greed: fearGreed } })!.whale.fear_greed).toEqual(expected);
  });

  it('reads ratios, funding rates and alignment cards', () => {
    const data = readSmartMoney({
      whale: {
        long_short_ratios: { BTC: { long_pct: 58.2, short_pct: '41.8', signal: 'LONG' } },
        funding_rates: { BTC: { rate: -0, annualized_pct: null, signal: 3 } },
      },
      alignment: {
        BTC: {
          ai_signal: 'LONG',
          verdict: 'CONFIRMED',
          agreement_pct: 75,
          votes_agree: 3,
          votes_total: '4',
          sources: ['COT', 7],
        },
        ETH: { sources: 'COT' },
      },
      generated_at: '2025-03-07T14:05:09',
    })!;
    expect(data.whale.long_short_ratios).toEqual([
      { symbol: 'BTC', long_pct: 58.2, short_pct: undefined, signal: 'LONG' },
    ]);
    expect(data.whale.funding_rates).toEqual([{ symbol: 'BTC', rate: -0, annualized_pct: undefined, signal: '' }]);
    expect(data.alignment).toEqual([
      {
        symbol: 'BTC',
        ai_signal: 'LONG',
        verdict: 'CONFIRMED',
        agreement_pct: 75,
        votes_agree: 3,
        votes_total: undefined,
        sources: ['COT', undefined],
      },
      { symbol: 'ETH', ai_signal: '', sources: [] },
    ]);
    expect(data.generated_at).toBe('2025-03-07T14:05:09');
  });
});

describe('readNews', () => {
  it('reads one card per key in arrival order, even for a record that is no object', () => {
    const answer = parseOrderedJson(
      '{"XAU/USD":{"label":"BULLISH","score":35,"summary":"Up.","headlines":["One",2]},"2024":null,"EUR/USD":[1]}',
    );
    expect(readNews(answer)).toEqual([
      { symbol: 'XAU/USD', label: 'BULLISH', score: 35, summary: 'Up.', headlines: ['One', undefined] },
      { symbol: '2024', label: '', headlines: [] },
      { symbol: 'EUR/USD', label: '', headlines: [] },
    ]);
  });

  it.each([
    [{ score: '35', label: 1, summary: null, headlines: 'One' }, undefined],
    [{ score: -0 }, -0],
    [{ score: NaN }, undefined],
  ])('reads %j with the score %s', (record, score) => {
    const [card] = readNews({ BTC: record });
    expect(card).toEqual({ symbol: 'BTC', label: '', score, summary: undefined, headlines: [] });
  });

  it.each(NOT_OBJECTS)('reads %j as no cards', (answer) => expect(readNews(answer)).toEqual([]));
});

describe('readOnchain', () => {
  it.each(NOT_OBJECTS)('reads %j as no answer', (answer) => expect(readOnchain(answer)).toBeUndefined());

  it('keeps a sent figure that is no number as null and leaves out the ones not sent', () => {
    const onchain = readOnchain({
      interpretation: { bias: 'BULLISH', signals: ['Fees rising', 7, null, 'ATH'] },
      btc: { hash_rate_th: 1234.6, transactions_24h: null, fee_fast_sat_vb: '31', fee_medium_sat_vb: -0 },
      eth: { total_eth_burned: [1], other: 5 },
    })!;
    expect(onchain).toEqual({
      bias: 'BULLISH',
      signals: ['Fees rising', 'ATH'],
      btc: { hash_rate_th: 1234.6, transactions_24h: null, fee_fast_sat_vb: null, fee_medium_sat_vb: -0 },
      eth: { total_eth_burned: null, other: 5 },
    });
    expect('gas_fast_gwei' in onchain.eth).toBe(false);
  });

  it.each([
    [{}, undefined, []],
    [{ interpretation: null }, undefined, []],
    [{ interpretation: { bias: 3, signals: 'none' } }, undefined, []],
    [{ interpretation: [{ bias: 'BULLISH' }] }, undefined, []],
  ])('reads the interpretation of %j as bias %j and signals %j', (answer, bias, signals) => {
    expect(readOnchain(answer)).toEqual({ bias, signals, btc: {}, eth: {} });
  });
});

describe('readMacro', () => {
  it.each(NOT_OBJECTS)('reads %j as no answer', (answer) => expect(readMacro(answer)).toBeUndefined());

  it('reads the days in arrival order with their events, dropping entries that are no object', () => {
    const answer = parseOrderedJson(
      '{"high_impact":2,"risk_alert":true,"risk_events":[{"title":"FOMC","country":"USD"},"x"],' +
        '"events":{"2025-03-10":[{"country":"USD","title":"CPI","impact":"High","is_key":true,' +
        '"forecast":"2.9%","previous":null,"actual":""},null,7],"2025-03-07":"none","1":[]}}',
    );
    expect(readMacro(answer)).toEqual({
      high_impact: 2,
      risk_alert: true,
      risk_events: [{ title: 'FOMC', country: 'USD' }, {}],
      days: [
        {
          day: '2025-03-10',
          events: [{ country: 'USD', title: 'CPI', impact: 'High', is_key: true, forecast: '2.9%', actual: '' }],
        },
        { day: '2025-03-07', events: [] },
        { day: '1', events: [] },
      ],
    });
  });

  it.each([
    [{ high_impact: '3', risk_alert: 'true', risk_events: 'FOMC', events: [] }],
    [{ high_impact: null, risk_alert: 1, risk_events: null, events: null }],
    [{}],
  ])('reads %j as no count, no alert and no days', (answer) => {
    expect(readMacro(answer)).toEqual({ high_impact: undefined, risk_alert: false, risk_events: [], days: [] });
  });

  it.each([
    [{ is_key: 'true' }, false],
    [{ is_key: 1 }, false],
    [{ is_key: true }, true],
  ])('reads the key mark of %j as %s', (event, isKey) => {
    expect(readMacro({ events: { d: [event] } })!.days[0].events[0].is_key).toBe(isKey);
  });
});
