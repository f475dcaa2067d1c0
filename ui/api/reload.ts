/** Restarts the whole UI from its entry (after a rejected token). */
export const reloadDocument = (): void => window.location.reload();
