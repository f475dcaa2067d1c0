import './EmptyState.css';

/** The note that stands in for an empty list or summary. */
export const EmptyState = ({ text }: { text: string }) => (
  <div className="empty-state">
    <p>{text}</p>
  </div>
);
