import type { ReactNode } from 'react';
import './PageSection.css';

/** A block stacked under the one before it on a page. */
export function PageSection({ children }: { children?: ReactNode }) {
  return <div className="page-section">{children}</div>;
}
