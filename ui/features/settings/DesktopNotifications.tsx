import { useCallback, useEffect, useId, useReducer, useState, type ReactNode } from 'react';
import { storedUserNumber } from '../../api/identity';
import { formatMuteEnd } from '../../format/muteEnd';
import {
  anHourFrom,
  confidenceFloor,
  DIRECTIONS,
  isMuted,
  symbolList,
  tomorrowFrom,
  type NotificationRules,
  type SymbolScope,
} from '../../live/notificationRules';
import { rulesKey, storedRules, storeRules } from '../../live/ruleStore';
import { Field, Section } from './SettingsField';

const SCOPES: [SymbolScope, string][] = [
  ['all', 'All symbols'],
  ['watchlist', 'Watchlist'],
  ['chosen', 'Chosen symbols'],
];

function ChipGroup({ label, children }: { label: string; children: ReactNode }) {
  const id = useId();
  return (
    <div className="settings-field" role="group" aria-labelledby={id}>
      <span id={id} className="settings-label">
        {label}
      </span>
      <div className="notif-chips">{children}</div>
    </div>
  );
}

function Chip({ on, label, onPress }: { on: boolean; label: string; onPress: () => void }) {
  return (
    <button type="button" className={on ? 'rule-chip active' : 'rule-chip'} aria-pressed={on} onClick={onPress}>
      {label}
    </button>
  );
}

function watchlistHint(watchlist: readonly string[] | undefined): string {
  if (!watchlist) return 'Your watchlist is not known yet: every symbol notifies until it is.';
  return watchlist.length ? watchlist.join(', ') : 'Your watchlist is empty: no symbol notifies.';
}

/**
 * Which pushed signals raise a desktop notification on this computer. The rules are kept here
 * for the signed-in user, never sent to the service, and apply from the next signal on.
 * `watchlist`: the watchlist's symbols as this page knows them, kept with the rules.
 */
export function DesktopNotifications({ watchlist }: { watchlist: readonly string[] | undefined }) {
  const [key] = useState(() => rulesKey(storedUserNumber()));
  const [rules, setRules] = useState(() => storedRules(key));
  const [confidence, setConfidence] = useState(() => String(rules.minConfidence));
  const [chosen, setChosen] = useState(() => rules.chosen.join(', '));
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  const now = Date.now();
  const muted = isMuted(rules, now);

  const change = useCallback(
    (patch: Partial<NotificationRules>) => {
      const next = { ...storedRules(key), ...patch };
      storeRules(key, next);
      setRules(next);
    },
    [key],
  );

  useEffect(() => {
    if (watchlist && watchlist.join() !== storedRules(key).watchlist?.join()) change({ watchlist });
  }, [key, watchlist, change]);

  // The mute ends by itself: the section says so when it does.
  useEffect(() => {
    if (!muted) return;
    const timer = setTimeout(redraw, rules.mutedUntil! - Date.now() + 1);
    return () => clearTimeout(timer);
  }, [muted, rules.mutedUntil]);

  return (
    <Section title="Desktop notifications" className="settings-local">
      <p className="settings-desc">
        Which new signals raise a desktop notification on this computer. Kept here, not sent to the service; a change
        applies from the next signal.
      </p>
      <Field
        label="Minimum confidence (%)"
        type="number"
        min="0"
        max="100"
        step="1"
        value={confidence}
        onText={(text) => {
          setConfidence(text);
          change({ minConfidence: confidenceFloor(text) });
        }}
      />
      <ChipGroup label="Symbols">
        {SCOPES.map(([scope, label]) => (
          <Chip key={scope} on={rules.scope === scope} label={label} onPress={() => change({ scope })} />
        ))}
      </ChipGroup>
      {rules.scope === 'watchlist' && <p className="settings-hint">{watchlistHint(rules.watchlist)}</p>}
      {rules.scope === 'chosen' && (
        <Field
          label="Chosen symbols"
          placeholder="e.g. BTC/USDT, XAU/USD"
          value={chosen}
          onText={(text) => {
            setChosen(text);
            change({ chosen: symbolList(text) });
          }}
        />
      )}
      <ChipGroup label="Directions">
        {DIRECTIONS.map((direction) => {
          const on = rules.directions.includes(direction);
          const directions = on
            ? rules.directions.filter((d) => d !== direction)
            : DIRECTIONS.filter((d) => d === direction || rules.directions.includes(d));
          return <Chip key={direction} on={on} label={direction} onPress={() => change({ directions })} />;
        })}
      </ChipGroup>
      <ChipGroup label={muted ? `Muted until ${formatMuteEnd(rules.mutedUntil!, now)}` : 'Mute'}>
        {muted ? (
          <Chip on={false} label="Unmute" onPress={() => change({ mutedUntil: undefined })} />
        ) : (
          <>
            <Chip on={false} label="Mute for 1 hour" onPress={() => change({ mutedUntil: anHourFrom(Date.now()) })} />
            <Chip
              on={false}
              label="Mute until tomorrow"
              onPress={() => change({ mutedUntil: tomorrowFrom(Date.now()) })}
            />
          </>
        )}
      </ChipGroup>
    </Section>
  );
}
