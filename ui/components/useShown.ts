import { useEffect, useRef } from 'react';

/**
 * True while the view is on screen. A panel checks it before starting a reload, so an
 * answer that arrives after the page was left starts nothing more.
 */
export function useShown() {
  const shown = useRef(true);
  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);
  return shown;
}
