import { useEffect, useMemo, useRef, type FocusEvent } from 'react';

type Hold = (hold: boolean) => void;

/** Focus the trader moved with the keyboard; a click on a button focuses it too, but the pointer says that. */
function byKeyboard(element: Element): boolean {
  try {
    return element.matches(':focus-visible');
  } catch {
    // An engine without the selector: any focus counts.
    return true;
  }
}

/**
 * Handlers for a list that must not move under the trader's aim: held while the pointer is over
 * it or one of its elements has the keyboard focus. A list that goes away lets go, so that it
 * cannot keep the others held.
 */
export function useHoldWhileAimed(onHold: Hold | undefined) {
  const latest = useRef(onHold);
  latest.current = onHold;
  useEffect(() => () => latest.current?.(false), []);
  const holds = onHold !== undefined;
  return useMemo(() => {
    if (!holds) return {};
    const aim = { pointer: false, focus: false };
    const update = (pointer: boolean, focus: boolean) => {
      const was = aim.pointer || aim.focus;
      aim.pointer = pointer;
      aim.focus = focus;
      if ((pointer || focus) !== was) latest.current?.(pointer || focus);
    };
    return {
      onPointerEnter: () => update(true, aim.focus),
      onPointerLeave: () => update(false, aim.focus),
      onFocus: (event: FocusEvent) => update(aim.pointer, byKeyboard(event.target)),
      // Focus moving between elements of the list keeps what the next one says.
      onBlur: (event: FocusEvent) =>
        update(aim.pointer, aim.focus && event.currentTarget.contains(event.relatedTarget as Node | null)),
    };
  }, [holds]);
}
