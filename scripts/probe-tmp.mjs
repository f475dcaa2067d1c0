import { withBuiltUi, repoPath } from './ui-sourcemap.mjs';
await withBuiltUi((files) => {
  for (const f of files) for (const [i, p] of f.pieces.entries()) if (p.source && /AboutEntry|useShortcuts|serviceChoice/.test(p.source)) console.log(repoPath(p.source), JSON.stringify(p.text), '| before:', JSON.stringify(f.pieces[i-1]?.text.slice(-30)));
});
