import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { signalsApi, type TradingSignal } from '../../api';
import { signalKey } from '../../api/signal';
import { Boundary } from '../../components/ErrorBoundary';
import { EmptyState } from '../../components/EmptyState';
import { RefreshButton } from '../../components/RefreshButton';
import { useRequest } from '../../components/useRequest';
import { failureMessage } from '../../format/failure';
import { narrowedHeading } from '../../format/filterHeading';
import { allSignalsHeading } from '../../format/signalCount';
import { SignalDetail } from './SignalDetail';
import { SignalFilters } from './SignalFilters';
import { choicesOf, isNarrowed, joinNewestFirst, signalMatcher } from './signalFilter';
import { SIGNAL_CARDS, SignalList } from './SignalList';
import { SignalListState, SignalsAsOf } from './SignalListState';
import type { SignalsPageProps } from './SignalsPage';
import type { SignalFeed } from '../../components/signalFeed';
import { useSignalFilter } from './useSignalFilter';
import './signalExplorer.css';

/** How many of one symbol's signals are asked of the service. */
const SYMBOL_PAGE = 50;
/** How long a signal pointed out stays marked. */
export const FLASH_MS = 2000;

const findHeld = (feed: SignalFeed, key: string) => feed.newest(1, (signal) => signalKey(signal.id) === key)[0];

/**
 * The Signals page's list with its filters and "Show more", and the detail of the signal opened
 * beside it. With nothing narrowed it lists what the page always listed; a symbol chosen also
 * brings that symbol's older signals from the service.
 */
export function SignalExplorer({
  feed,
  load,
  gap,
  executions,
  onSignalExecuted,
  onHoldSignals,
  onRefresh,
  refreshing,
  refreshFailure,
  pageLoads,
  ask,
  onShowOnChart,
}: SignalsPageProps) {
  const [filter, changeFilter] = useSignalFilter();
  const [limit, setLimit] = useState(SIGNAL_CARDS);
  const [opened, setOpened] = useState<TradingSignal>();
  const [flash, setFlash] = useState<{ key: string; seq: number }>();
  const search = useRef<HTMLInputElement>(null);

  const { symbol } = filter;
  const older = useRequest(() => (symbol ? signalsApi.getLatest(SYMBOL_PAGE, symbol) : Promise.resolve([])), {
    key: `${symbol ?? ''}\n${pageLoads}`,
  });
  const olderState = older.state;
  const fetched = useMemo(() => (olderState.kind === 'loaded' ? olderState.data : []), [olderState]);
  const olderError = olderState.kind === 'failed' ? olderState.error : undefined;

  const narrowed = isNarrowed(filter);
  const matcher = useMemo(() => signalMatcher(filter), [filter]);
  const matching = useMemo(
    () => (narrowed ? joinNewestFirst(feed.newest(Infinity, matcher), fetched.filter(matcher)) : undefined),
    [narrowed, feed, matcher, fetched],
  );
  // One more than shown tells whether there is more to show.
  const listed = matching ?? feed.newest(limit + 1);
  const shown = listed.slice(0, limit);
  const choices = useMemo(() => {
    const all = feed.newest(Infinity);
    return { symbols: choicesOf(all, 'symbol'), timeframes: choicesOf(all, 'timeframe') };
  }, [feed]);

  const change = useCallback(
    (next: Parameters<typeof changeFilter>[0]) => {
      changeFilter(next);
      setLimit(SIGNAL_CARDS);
    },
    [changeFilter],
  );
  const open = useCallback((signal: TradingSignal) => setOpened(signal), []);
  const close = useCallback(() => setOpened(undefined), []);

  // An ask is handled once, with what is listed when it comes: a signal pointed out is opened,
  // and its card, when the filters list it, shown and marked for a moment.
  const latest = useRef({ feed, matching });
  latest.current = { feed, matching };
  useEffect(() => {
    if (!ask) return;
    if (ask.search) {
      search.current?.focus();
      return;
    }
    const key = signalKey(ask.signalId);
    const signal = key === undefined ? undefined : findHeld(latest.current.feed, key);
    if (!key || !signal) return;
    setOpened(signal);
    const { feed, matching } = latest.current;
    const index = (matching ?? feed.newest(Infinity)).findIndex((s) => signalKey(s.id) === key);
    if (index < 0) return;
    setLimit((now) => Math.max(now, Math.ceil((index + 1) / SIGNAL_CARDS) * SIGNAL_CARDS));
    setFlash({ key, seq: ask.seq });
  }, [ask]);
  useEffect(() => {
    if (!flash) return;
    const timer = setTimeout(() => setFlash(undefined), FLASH_MS);
    return () => clearTimeout(timer);
  }, [flash]);

  const openedKey = opened && signalKey(opened.id);
  // The detail follows its signal as it changes (executed, say).
  const detail = opened && ((openedKey && findHeld(feed, openedKey)) || opened);

  return (
    <>
      <div className="panel-header">
        <h2 className="page-title">
          {matching
            ? narrowedHeading(shown.length, matching.length, filter)
            : allSignalsHeading(feed.count, feed.total)}
        </h2>
        <SignalsAsOf load={load} />
        <RefreshButton busy={refreshing} onRefresh={onRefresh} failure={refreshFailure} />
      </div>
      <SignalFilters
        filter={filter}
        onChange={change}
        symbols={choices.symbols}
        timeframes={choices.timeframes}
        searchRef={search}
        failure={olderError ? failureMessage(olderError, `Older ${symbol} signals couldn't be loaded`) : undefined}
      />
      <div className="signals-split">
        <div className="signals-full">
          <Boundary name="Signal list">
            <SignalListState load={load} listed={feed.count > 0 || fetched.length > 0}>
              {matching?.length === 0 ? (
                <EmptyState text="No signals match these filters." />
              ) : (
                <SignalList
                  signals={shown}
                  gap={gap}
                  executions={executions}
                  onSignalExecuted={onSignalExecuted}
                  onHold={onHoldSignals}
                  limit={limit}
                  onOpen={open}
                  openKey={openedKey}
                  flashKey={flash?.key}
                />
              )}
            </SignalListState>
          </Boundary>
          {listed.length > limit && (
            <button type="button" className="signal-more" onClick={() => setLimit((now) => now + SIGNAL_CARDS)}>
              Show more
            </button>
          )}
        </div>
        {detail && (
          <Boundary name="Signal detail">
            <SignalDetail signal={detail} onClose={close} onShowOnChart={onShowOnChart} />
          </Boundary>
        )}
      </div>
    </>
  );
}
