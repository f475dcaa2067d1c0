import { useState } from 'react';
import { paperApi } from '../../api';
import type { Id, PaperAccount } from '../../api/model/paper';
import { signalKey } from '../../api/signal';
import { useAction } from '../../components/useAction';
import { useBusyKeys } from '../../components/useBusyKeys';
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
  /** The signals whose "+ Paper" reads "..." until their trade is listed. */
  openingKeys: ReadonlySet<string>;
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

  // Each signal is busy until its own trade is listed, whatever other opens run meanwhile.
  const opening = useBusyKeys();
  const closing = useAction(async (tradeId: Id, price: number) => {
    await paperApi.close(tradeId, price);
    if (shown.current) reload();
  }, 'ignore');

  const open = async (signalId: Id) => {
    const key = signalKey(signalId);
    if (key === undefined) return;
    const outcome = await opening.track(key, async () => {
      await paperApi.openFromSignal(signalId);
      // An answer after the page was left starts nothing more.
      if (shown.current) await reload();
    });
    if (!outcome.ok) console.error('Paper trade failed:', outcome.error);
  };
  const close = async (tradeId: Id, price: number) => {
    const outcome = await closing.run(tradeId, price);
    if (!outcome.ok) console.error('Paper trade close failed:', outcome.error);
  };

  return { account, openingKeys: opening.busy, open, close };
}

/** The last answer that arrived: a failed reload leaves it shown. */
function useLastLoaded<T>(state: RequestState<T>): T | undefined {
  const [last, setLast] = useState<T>();
  if (state.kind === 'loaded' && state.data !== last) setLast(state.data);
  return state.kind === 'loaded' ? state.data : last;
}
