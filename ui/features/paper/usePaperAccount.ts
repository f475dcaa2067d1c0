import { useState } from 'react';
import { paperApi } from '../../api';
import type { Id, PaperAccount } from '../../api/model/paper';
import { signalKey } from '../../api/signal';
import { useAction } from '../../components/useAction';
import { type Request, useRequest } from '../../components/useRequest';
import { useShown } from '../../components/useShown';

/** Figures and trades from the same moment: both answers or neither. */
const loadAccount = async (): Promise<PaperAccount> => {
  const [balance, trades] = await Promise.all([paperApi.getBalance(), paperApi.getTrades()]);
  return { balance, trades };
};

/** An action's failure and the row it belongs to. */
export type RowFailure = { key: string | undefined; message: string } | undefined;

/** The failure's message when it belongs to the row of `id`. */
export function failureOn(failure: RowFailure, id: unknown): string | undefined {
  const key = signalKey(id);
  return key !== undefined && key === failure?.key ? failure.message : undefined;
}

export interface PaperAccountView {
  /** A failed reload keeps the last figures and trades, and says from when they are. */
  account: Request<PaperAccount>;
  /** The signal whose "+ Paper" reads "..." until its trade is listed. */
  openingKey: string | undefined;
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
  const account = useRequest(loadAccount);
  const { reload } = account;

  const [openingId, setOpeningId] = useState<Id>();
  const opening = useAction(
    async (signalId: Id) => {
      await paperApi.openFromSignal(signalId);
      // An answer after the page was left starts nothing more.
      if (shown.current) await reload();
    },
    { failed: 'Not opened' },
  );
  const [closingId, setClosingId] = useState<Id>();
  const closing = useAction(
    async (tradeId: Id, price: number) => {
      await paperApi.close(tradeId, price);
      if (shown.current) void reload();
    },
    { failed: 'Not closed' },
  );

  const open = async (signalId: Id) => {
    setOpeningId(signalId);
    const outcome = await opening.run(signalId);
    if (!outcome.ok) console.error('Paper trade failed:', outcome.error);
  };
  const close = async (tradeId: Id, price: number) => {
    setClosingId(tradeId);
    const outcome = await closing.run(tradeId, price);
    if (!outcome.ok) console.error('Paper trade close failed:', outcome.error);
  };

  return {
    account,
    // The first open to finish frees every button, as overlapping opens are not queued.
    openingKey: opening.busy ? signalKey(openingId) : undefined,
    openFailure: opening.failure === undefined ? undefined : { key: signalKey(openingId), message: opening.failure },
    closeFailure: closing.failure === undefined ? undefined : { key: signalKey(closingId), message: closing.failure },
    open,
    close,
  };
}
