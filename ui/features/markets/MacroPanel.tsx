import { analyticsApi } from '../../api';
import type { Macro, MacroEvent as Event } from '../../api/model/markets';
import { PanelState } from '../../components/PanelState';
import { SectionHeader } from '../../components/SectionHeader';
import { useRequest } from '../../components/useRequest';
import { THEME } from '../../format/colour';
import { formatDayHeader } from '../../format/date';
import { plainNumber } from '../../format/number';
import { MUTED } from '../../format/colour';
import './macro.css';

const impactColour = (impact: string | undefined) =>
  impact === 'High' ? THEME.loss : impact === 'Medium' ? THEME.neutral : MUTED;

const META = [
  ['Forecast: ', 'forecast'],
  ['Prev: ', 'previous'],
  ['Actual: ', 'actual'],
] as const;

export function MacroPanel() {
  const request = useRequest(analyticsApi.getMacro, { remember: 'macro' });
  // An answer that is no object leaves no trace of the panel.
  return (
    <PanelState
      request={request}
      loading="Loading macro calendar..."
      frame={(failure) => (
        <div className="macro-panel surface-panel">
          <SectionHeader icon="🗓" title="Macro Calendar" />
          {failure}
        </div>
      )}
    >
      {(macro) => macro && <MacroCalendar macro={macro} />}
    </PanelState>
  );
}

function MacroCalendar({ macro }: { macro: Macro }) {
  return (
    <div className="macro-panel surface-panel">
      <SectionHeader icon="🗓" title="Macro Calendar" badge={`${plainNumber(macro.high_impact)} high-impact`} />
      {macro.risk_alert && (
        <div className="macro-alert">
          ⚠️ High-impact events imminent — consider reducing position size:
          {macro.risk_events.map((event, i) => (
            <span key={i} className="macro-risk-chip">
              {event.title} ({event.country})
            </span>
          ))}
        </div>
      )}
      {macro.days.length === 0 ? (
        <p className="empty-hint">No upcoming events found (ForexFactory may be temporarily unavailable).</p>
      ) : (
        macro.days.map(({ day, events }) => (
          <div key={day} className="macro-day">
            <div className="macro-day-header">{formatDayHeader(day)}</div>
            {events.map((event, i) => event.impact !== 'Low' && <MacroEvent key={i} event={event} />)}
          </div>
        ))
      )}
    </div>
  );
}

function MacroEvent({ event }: { event: Event }) {
  const colour = impactColour(event.impact);
  return (
    <div className={event.is_key ? 'macro-event key' : 'macro-event'}>
      <span className="macro-impact-dot" style={{ background: colour }} />
      <div className="macro-event-body">
        <div className="macro-event-title">
          {event.country} — {event.title}
        </div>
        <div className="macro-event-meta">
          {META.map(
            ([label, field]) =>
              event[field] && (
                <span key={field} className={field === 'actual' ? 'macro-actual' : undefined}>
                  {label}
                  {event[field]}
                </span>
              ),
          )}
        </div>
      </div>
      <span className="macro-impact-label" style={{ color: colour }}>
        {event.impact}
      </span>
    </div>
  );
}
