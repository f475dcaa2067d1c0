import { refusalReason } from '../../api/refusal';
import { useAction } from '../../components/useAction';

/** What failed, with the service's reason when it gave one: "Your watchlist could not be loaded: …". */
export function failureText(what: string, error: unknown): string {
  const reason = refusalReason(error);
  return reason ? `${what}: ${reason}` : `${what}.`;
}

/** A failure stated in red where it happened, with a way to try again when there is one. */
export function Failure({ text, onRetry }: { text: string; onRetry?: () => Promise<void> }) {
  const retry = useAction(async () => onRetry?.(), { failed: 'Not loaded' });
  return (
    <div className="settings-error" role="alert">
      <span>{text}</span>
      {onRetry && (
        <button type="button" className="quick-chip" disabled={retry.busy} onClick={() => void retry.run()}>
          {retry.busy ? 'Retrying...' : 'Retry'}
        </button>
      )}
    </div>
  );
}
