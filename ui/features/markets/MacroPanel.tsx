import { analyticsApi } from '../../api';
import { orderedEntries } from '../../api/orderedJson';
import { asArray, asRecord, asString } from '../../api/read';
import { formatDayHeader } from '../../format/date';
import { plainNumber } from '../../format/number';
import { useMountRequest } from '../../components/useMountRequest';

const impactColour = (impact: string | undefined) =>
  impact === 'High' ? 'var(--red)' : impact === 'Medium' ? 'var(--yellow)' : 'var(--text-muted)';

const META = [
  ['Forecast: ', 'forecast'],
  ['Prev: ', 'previous'],
  ['Actual: ', 'actual'],
] as const;

export function MacroPanel() {
  const requested = useMountRequest(analyticsApi.getMacro);
  if (requested.state === 'loading') return <div className="panel-loading">Loading macro calendar...</div>;
  // A failure, or an answer that is no object, leaves no trace of the panel.
  const answer = requested.state === 'done' ? asRecord(requested.answer) : undefined;
  if (!answer) return null;

  const days = orderedEntries(answer.events);
  return (
    <div className="macro-panel">
      <div className="section-header">
        <span className="section-icon">🗓</span>
        <h3 aria-level={2}>Macro Calendar</h3>
        <span className="section-badge">{plainNumber(answer.high_impact)} high-impact</span>
      </div>
      {answer.risk_alert === true && (
        <div className="macro-alert">
          ⚠️ High-impact events imminent — consider reducing position size:
          {asArray(answer.risk_events).map((item, i) => {
            const event = asRecord(item);
            return (
              <span key={i} className="macro-risk-chip">
                {asString(event?.title)} ({asString(event?.country)})
              </span>
            );
          })}
        </div>
      )}
      {days.length === 0 ? (
        <p className="empty-hint">No upcoming events found (ForexFactory may be temporarily unavailable).</p>
      ) : (
        days.map(([day, events]) => (
          <div key={day} className="macro-day">
            <div className="macro-day-header">{formatDayHeader(day)}</div>
            {asArray(events).map((item, i) => {
              const event = asRecord(item);
              return event && event.impact !== 'Low' && <MacroEvent key={i} event={event} />;
            })}
          </div>
        ))
      )}
    </div>
  );
}

function MacroEvent({ event }: { event: Record<string, unknown> }) {
  const impact = asString(event.impact);
  const colour = impactColour(impact);
  return (
    <div className={event.is_key === true ? 'macro-event key' : 'macro-event'}>
      <span className="macro-impact-dot" style={{ background: colour }} />
      <div className="macro-event-body">
        <div className="macro-event-title">
          {asString(event.country)} — {asString(event.title)}
        </div>
        <div className="macro-event-meta">
          {META.map(([label, field]) => {
            const value = asString(event[field]);
            return (
              value && (
                <span key={field} style={field === 'actual' ? { color: 'var(--green)' } : undefined}>
                  {label}
                  {value}
                </span>
              )
            );
          })}
        </div>
      </div>
      <span className="macro-impact-label" style={{ color: colour }}>
        {impact}
      </span>
    </div>
  );
}
