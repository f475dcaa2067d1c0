import { useState } from 'react';
import { paperApi } from '../../api';
import type { Id, PaperAccount } from '../../api/model/paper';
import { signalKey } from '../../api/signal';
import { useAction } from '../../components/useAction';
import { useRequest, type RequestState } from '../../components/useRequest';
import { useShown } from '../../components/useShown';

/** Figures and trades from the same moment: both answers or neither. */
const loadAccount = async (): Promise<PaperAccount> => {
  const [balance, trades] = await Promise.all([paperApi.getBalance(), paperApi.getTrades()]);
  return { balance, trades };
};

export interface PaperAccountView {
  /** Nothing until the first reload succeeds. */
  account: PaperAccount | undefined;
  /** The signal whose "+ Paper" reads "..." until its trade is listed. */
  openingKey: string | undefined;
  open: (signalId: Id) => Promise<void>;
  close: (tradeId: Id, price: number) => Promise<void>;
}

/**
 * The paper account and its actions. Failure policies, each as the page has always had them:
 * - reload: the figures and trades shown stay (none before the first success); nothing is said.
 * - open: no reload follows, the button is freed and the failure goes to the console.
 * - close: no reload follows and the failure goes to the console.
 */
export function usePaperAccount(): PaperAccountView {
  const shown = useShown();
  const { state, reload } = useRequest(loadAccount);
  const account = useLastLoaded(state);

  const [openingId, setOpeningId] = useState<Id>();
  const opening = useAction(async (signalId: Id) => {
    await paperApi.openFromSignal(signalId);
    // An answer after the page was left starts nothing more.
    if (shown.current) await reload();
  }, 'ignore');
  const closing = useAction(async (tradeId: Id, price: number) => {
    await paperApi.close(tradeId, price);
    if (shown.current) reload();
  }, 'ignore');

  const open = async (signalId: Id) => {
    setOpeningId(signalId);
    const outcome = await opening.run(signalId);
    if (!outcome.ok) console.error('Paper trade failed:', outcome.error);
  };
  const close = async (tradeId: Id, price: number) => {
    const outcome = await closing.run(tradeId, price);
    if (!outcome.ok) console.error('Paper trade close failed:', outcome.error);
  };

  // The first open to finish frees every button, as overlapping opens are not queued.
  return { account, openingKey: opening.busy ? signalKey(openingId) : undefined, open, close };
}

/** The last answer that arrived: a failed reload leaves it shown. */
function useLastLoaded<T>(state: RequestState<T>): T | undefined {
  const [last, setLast] = useState<T>();
  if (state.kind === 'loaded' && state.data !== last) setLast(state.data);
  return state.kind === 'loaded' ? state.data : last;
}
