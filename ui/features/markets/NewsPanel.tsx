import { analyticsApi } from '../../api';
import { orderedEntries } from '../../api/orderedJson';
import { asArray, asNumber, asRecord, asString } from '../../api/read';
import { plainNumber, plusSign } from '../../format/number';
import { DirectionBadge } from '../../components/DirectionBadge';
import { useMountRequest } from '../../components/useMountRequest';

const SYMBOLS = 'BTC/USDT,ETH/USDT,SOL/USDT,XAU/USD,EUR/USD';

const loadNews = () => analyticsApi.getNews(SYMBOLS);

const scoreColour = (score: number) => (score > 20 ? 'var(--green)' : score < -20 ? 'var(--red)' : 'var(--yellow)');

export function NewsPanel() {
  const requested = useMountRequest(loadNews);
  if (requested.state === 'loading') {
    return <div className="panel-loading">Fetching headlines and scoring sentiment via AI...</div>;
  }
  // A failure shows the same frame as an answer without instruments.
  const cards = requested.state === 'done' ? orderedEntries(requested.answer) : [];
  return (
    <div className="news-panel">
      <div className="section-header">
        <span className="section-icon">📰</span>
        <h3 aria-level={2}>News Sentiment</h3>
        <span className="section-badge">AI-Scored</span>
      </div>
      <p className="section-desc">
        CryptoPanic + Yahoo Finance — headlines analysés par Groq AI (-100 bearish → +100 bullish)
      </p>
      <div className="news-grid">
        {cards.map(([symbol, record]) => (
          <NewsCard key={symbol} symbol={symbol} record={asRecord(record) ?? {}} />
        ))}
      </div>
    </div>
  );
}

function NewsCard({ symbol, record }: { symbol: string; record: Record<string, unknown> }) {
  const score = asNumber(record.score);
  // Without a score: no bar, and "—" in the middle colour.
  const value = score ?? 0;
  const colour = scoreColour(value);
  const width = Math.min(Math.abs(value), 100);
  return (
    <div className="news-card">
      <div className="news-card-top">
        <span className="sm-symbol">{symbol}</span>
        <DirectionBadge value={asString(record.label) ?? ''} long="BULLISH" short="BEARISH" />
        <span className="news-score" style={{ color: colour }}>
          {plusSign(value) + plainNumber(score)}
        </span>
      </div>
      <div className="news-bar-wrap">
        {/* The bar starts at the centre and grows right, or ends there and grows left. */}
        <div
          className="news-bar-fill"
          style={{ width: `${width}%`, marginLeft: `${value < 0 ? 50 - width : 50}%`, background: colour }}
        />
        <div className="news-bar-center" />
      </div>
      <p className="news-summary">{asString(record.summary)}</p>
      <div className="news-headlines">
        {asArray(record.headlines)
          .slice(0, 3)
          .map((headline, i) => (
            <div key={i} className="news-headline">
              — {asString(headline)}
            </div>
          ))}
      </div>
    </div>
  );
}
