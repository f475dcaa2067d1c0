import { useCallback, useEffect, useRef, useState } from 'react';

/** A mark that shows for `ms` after the latest `show()`; its timer does not outlive the view. */
export function useSavedMark(ms: number) {
  const [shown, setShown] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(timer.current), []);
  const show = useCallback(() => {
    setShown(true);
    // An earlier save must not cut a later one's mark short.
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setShown(false), ms);
  }, [ms]);
  return [shown, show] as const;
}
