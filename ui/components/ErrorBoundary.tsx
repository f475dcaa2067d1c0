import { Component, type ReactNode } from 'react';

interface BoundaryProps {
  /** What the user reads in the note, e.g. "Signal list". */
  name: string;
  children?: ReactNode;
}

/** Keeps a view that throws on bad data from taking the rest of the workspace down. */
export class Boundary extends Component<BoundaryProps, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  render() {
    if (this.state.failed)
      return (
        <p className="empty-hint" role="alert">
          ⚠ {this.props.name} is unavailable.
        </p>
      );
    return this.props.children;
  }
}
