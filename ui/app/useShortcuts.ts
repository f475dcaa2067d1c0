import { useEffect, useRef } from 'react';

/** What a key press asks of the workspace. */
export type Shortcut = { kind: 'page'; index: number } | { kind: 'refresh' } | { kind: 'search' };

type KeyPress = Pick<KeyboardEvent, 'key' | 'code' | 'ctrlKey' | 'altKey' | 'metaKey'>;

/**
 * Ctrl+1… open the pages in sidebar order, a digit for each of the `pages` (by the key's place
 * too, so layouts where those keys type other characters work); F5 and Ctrl+R refresh the page's
 * data; "/" goes to the signal search, unless the trader is typing (`typing`), where it is just a
 * character.
 */
export function shortcutFor(press: KeyPress, typing: boolean, pages: number): Shortcut | undefined {
  const { key, code, ctrlKey, altKey, metaKey } = press;
  if (altKey || metaKey) return undefined;
  if (key === 'F5' || (ctrlKey && (key.toLowerCase() === 'r' || code === 'KeyR'))) return { kind: 'refresh' };
  if (ctrlKey) {
    const digit = /^[1-9]$/.test(key) ? key : /^(?:Digit|Numpad)([1-9])$/.exec(code)?.[1];
    return digit && Number(digit) <= pages ? { kind: 'page', index: Number(digit) - 1 } : undefined;
  }
  return key === '/' && !typing ? { kind: 'search' } : undefined;
}

function isTyping(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName);
}

/** The workspace's keyboard shortcuts, taken before the web view acts on them (F5 would reload the document). */
/** Off (`act` absent), every key does what it does by default. */
export function useShortcuts(act: ((shortcut: Shortcut) => void) | undefined, pages: number): void {
  const latest = useRef(act);
  latest.current = act;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (!latest.current || event.defaultPrevented) return;
      const shortcut = shortcutFor(event, isTyping(event.target), pages);
      if (!shortcut) return;
      event.preventDefault();
      // A key held down asks once.
      if (!event.repeat) latest.current(shortcut);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [pages]);
}
