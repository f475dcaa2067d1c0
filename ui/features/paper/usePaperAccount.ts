import { useState } from 'react';
import { paperApi } from '../../api';
import type { Id, PaperAccount } from '../../api/model/paper';
import { signalKey } from '../../api/signal';
import { useAction } from '../../components/useAction';
import { useBusyKeys } from '../../components/useBusyKeys';
import { type Request, useRequest } from '../../components/useRequest';
import { useShown } from '../../components/useShown';
import { failureMessage } from '../../format/failure';

/** Figures and trades from the same moment: both answers or neither. */
const loadAccount = async (): Promise<PaperAccount> => {
  const [balance, trades] = await Promise.all([paperApi.getBalance(), paperApi.getTrades()]);
  return { balance, trades };
};

/** An action's failure and the row it belongs to. */
export type RowFailure = { key: string | undefined; message: string } | undefined;

/** The failure's message when it belongs to the row of `id`. */
export function failureOn(failure: RowFailure, id: Id | undefined): string | undefined {
  const key = signalKey(id);
  return key !== undefined && key === failure?.key ? failure.message : undefined;
}

export interface PaperAccountView {
  /** A failed reload keeps the last figures and trades, and says from when they are. */
  account: Request<PaperAccount>;
  /** The signals whose "+ Paper" reads "..." until their trade is listed. */
  openingKeys: ReadonlySet<string>;
  openFailure: RowFailure;
  closeFailure: RowFailure;
  open: (signalId: Id) => Promise<void>;
  close: (tradeId: Id, price: number) => Promise<void>;
}

/**
 * The paper account and its actions. A failed open or close is said on its row, follows no
 * reload and goes to the console.
 */
export function usePaperAccount(): PaperAccountView {
  const shown = useShown();
  const account = useRequest(loadAccount, { remember: 'paper' });
  const { reload } = account;

  // Each signal is busy until its own trade is listed, whatever other opens run meanwhile.
  const opening = useBusyKeys();
  const [openFailure, setOpenFailure] = useState<RowFailure>();
  const [closingId, setClosingId] = useState<Id>();
  const closing = useAction(
    async (tradeId: Id, price: number) => {
      await paperApi.close(tradeId, price);
      if (shown.current) void reload();
    },
    { failed: 'Not closed' },
  );

  const open = async (signalId: Id) => {
    const key = signalKey(signalId);
    if (key === undefined) return;
    setOpenFailure((failure) => (failure?.key === key ? undefined : failure));
    const outcome = await opening.track(key, async () => {
      await paperApi.openFromSignal(signalId);
      // An answer after the page was left starts nothing more.
      if (shown.current) await reload();
    });
    if (outcome.ok) return;
    setOpenFailure({ key, message: failureMessage(outcome.error, 'Not opened') });
    console.error('Paper trade failed:', outcome.error);
  };
  const close = async (tradeId: Id, price: number) => {
    setClosingId(tradeId);
    const outcome = await closing.run(tradeId, price);
    if (!outcome.ok) console.error('Paper trade close failed:', outcome.error);
  };

  return {
    account,
    openingKeys: opening.busy,
    openFailure,
    closeFailure: closing.failure === undefined ? undefined : { key: signalKey(closingId), message: closing.failure },
    open,
    close,
  };
}
