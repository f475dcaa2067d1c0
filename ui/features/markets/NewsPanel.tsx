import type { ReactNode } from 'react';
import { analyticsApi } from '../../api';
import type { NewsCard as News } from '../../api/model/markets';
import { NEWS_SYMBOLS } from '../../api/symbols';
import { DirectionBadge } from '../../components/DirectionBadge';
import { PanelState } from '../../components/PanelState';
import { SectionHeader } from '../../components/SectionHeader';
import { useRequest } from '../../components/useRequest';
import { bandColour } from '../../format/colour';
import { plainNumber, plusSign } from '../../format/number';
import './news.css';

const loadNews = () => analyticsApi.getNews(NEWS_SYMBOLS.join(','));

export function NewsPanel() {
  const request = useRequest(loadNews, { remember: 'news' });
  return (
    <PanelState
      request={request}
      loading="Fetching headlines and scoring sentiment via AI..."
      frame={(failure) => <NewsFrame>{failure}</NewsFrame>}
    >
      {(cards) => (
        <NewsFrame>
          <div className="news-grid">
            {cards.map((card) => (
              <NewsCard key={card.symbol} card={card} />
            ))}
          </div>
        </NewsFrame>
      )}
    </PanelState>
  );
}

function NewsFrame({ children }: { children: ReactNode }) {
  return (
    <div className="news-panel surface-panel">
      <SectionHeader icon="📰" title="News Sentiment" badge="AI-Scored" />
      <p className="section-desc">
        CryptoPanic + Yahoo Finance — headlines analysés par Groq AI (-100 bearish → +100 bullish)
      </p>
      {children}
    </div>
  );
}

function NewsCard({ card }: { card: News }) {
  // Without a score: no bar, and "—" in the middle colour.
  const value = card.score ?? 0;
  const colour = bandColour(value, 20);
  const width = Math.min(Math.abs(value), 100);
  return (
    <div className="news-card surface-card">
      <div className="news-card-top">
        <span className="sm-symbol">{card.symbol}</span>
        <DirectionBadge value={card.label} long="BULLISH" short="BEARISH" />
        <span className="news-score" style={{ color: colour }}>
          {plusSign(value) + plainNumber(card.score)}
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
      <p className="news-summary">{card.summary}</p>
      <div className="news-headlines">
        {card.headlines.slice(0, 3).map((headline, i) => (
          <div key={i} className="news-headline">
            — {headline}
          </div>
        ))}
      </div>
    </div>
  );
}
