import './ActionFailure.css';

/**
 * Where an action says that it failed, beside its control. The live region is there before
 * any message, so that screen readers announce the message when it comes.
 */
export function ActionFailure({ message }: { message: string | undefined }) {
  return (
    <span className="action-failure" role="status">
      {message}
    </span>
  );
}
