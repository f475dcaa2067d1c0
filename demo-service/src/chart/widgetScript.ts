// An offline stand-in for TradingView's widget script: same global constructor, a labelled placeholder chart,
// and every option set it was given kept in window.__tvWidgets for tests.

export const CHART_SCRIPT_PATH = '/chart/tv.js';

export const WIDGET_SCRIPT = String.raw`(function () {
  'use strict';
  var SVG = 'http://www.w3.org/2000/svg';
  var CANDLES = 36;

  function seedOf(text) {
    var hash = 2166136261;
    for (var i = 0; i < text.length; i++) hash = Math.imul(hash ^ text.charCodeAt(i), 16777619);
    return hash >>> 0;
  }

  function nextRandom(state) {
    state.value = (Math.imul(state.value, 1664525) + 1013904223) >>> 0;
    return state.value / 4294967296;
  }

  function svgElement(name, attributes) {
    var element = document.createElementNS(SVG, name);
    for (var key in attributes) element.setAttribute(key, String(attributes[key]));
    return element;
  }

  function drawCandles(seed) {
    var svg = svgElement('svg', { viewBox: '0 0 400 200', preserveAspectRatio: 'none', width: '100%', height: '100%' });
    var state = { value: seed };
    var close = 100;
    var bars = [];
    for (var i = 0; i < CANDLES; i++) {
      var open = close;
      close = open + (nextRandom(state) - 0.48) * 6;
      bars.push({ open: open, close: close, high: Math.max(open, close) + nextRandom(state) * 3, low: Math.min(open, close) - nextRandom(state) * 3 });
    }
    var top = Math.max.apply(null, bars.map(function (bar) { return bar.high; }));
    var bottom = Math.min.apply(null, bars.map(function (bar) { return bar.low; }));
    var y = function (price) { return 20 + ((top - price) / (top - bottom || 1)) * 170; };
    var step = 400 / CANDLES;
    bars.forEach(function (bar, index) {
      var colour = bar.close >= bar.open ? '#22c55e' : '#ef4444';
      var x = index * step + step / 2;
      svg.appendChild(svgElement('line', { x1: x, x2: x, y1: y(bar.high), y2: y(bar.low), stroke: colour, 'stroke-width': 1 }));
      svg.appendChild(svgElement('rect', {
        x: x - step * 0.3, width: step * 0.6,
        y: y(Math.max(bar.open, bar.close)), height: Math.max(1, Math.abs(y(bar.open) - y(bar.close))),
        fill: colour,
      }));
    });
    return svg;
  }

  function Widget(options) {
    options = options || {};
    window.__tvWidgets.push(options);
    var container = document.getElementById(options.container_id);
    if (!container) return;

    var box = document.createElement('div');
    box.className = 'tv-standin';
    box.setAttribute('data-symbol', String(options.symbol));
    box.setAttribute('data-interval', String(options.interval));
    box.style.position = 'relative';
    box.style.width = '100%';
    box.style.height = '100%';
    box.style.overflow = 'hidden';
    box.style.background = options.backgroundColor || '#0a0e27';

    var label = document.createElement('div');
    label.className = 'tv-standin-label';
    label.textContent = 'Chart: ' + options.symbol + ' · ' + options.interval;
    label.style.position = 'absolute';
    label.style.top = '8px';
    label.style.left = '12px';
    label.style.color = '#cbd5e1';
    label.style.font = '600 13px sans-serif';

    box.appendChild(drawCandles(seedOf(String(options.symbol) + '|' + String(options.interval))));
    box.appendChild(label);
    container.replaceChildren(box);
  }

  window.__tvWidgets = window.__tvWidgets || [];
  window.TradingView = window.TradingView || {};
  window.TradingView.widget = Widget;
})();
`;
