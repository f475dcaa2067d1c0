/** The foot of the sidebar: which version runs, and the key that opens the window's About box. */
export function AboutEntry({ version }: { version: string }) {
  return (
    <footer className="sidebar-about">
      <span>Quantrel {version}</span>
      <span>
        About <kbd>F1</kbd>
      </span>
    </footer>
  );
}
