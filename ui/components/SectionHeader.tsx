import type { ReactNode } from 'react';
import './SectionHeader.css';

/** A panel's title line: icon, title (a second-level heading unless `plain`) and a badge. */
export function SectionHeader({
  icon,
  title,
  badge,
  plain = false,
}: {
  icon: string;
  title: string;
  badge?: ReactNode;
  plain?: boolean;
}) {
  return (
    <div className="section-header">
      <span className="section-icon">{icon}</span>
      {plain ? (
        <h3 className="section-title">{title}</h3>
      ) : (
        <h3 className="section-title" aria-level={2}>
          {title}
        </h3>
      )}
      {badge !== undefined && <span className="section-badge">{badge}</span>}
    </div>
  );
}
