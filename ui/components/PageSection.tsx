import type { ReactNode } from 'react';

/** A block stacked under the one before it on a page. */
export function PageSection({ children }: { children?: ReactNode }) {
  return <div style={{ marginTop: 32 }}>{children}</div>;
}
