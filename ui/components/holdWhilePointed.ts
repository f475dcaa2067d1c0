import { useEffect, useRef } from 'react';

/** Pointer handlers for a list that must not move under the pointer: held while it is over the list. */
export function holdWhilePointed(onHold: ((hold: boolean) => void) | undefined) {
  return onHold ? { onPointerEnter: () => onHold(true), onPointerLeave: () => onHold(false) } : {};
}

/** A list that goes away while pointed at must not keep the others held. */
export function useReleaseOnUnmount(onHold: ((hold: boolean) => void) | undefined): void {
  const latest = useRef(onHold);
  latest.current = onHold;
  useEffect(() => () => latest.current?.(false), []);
}
