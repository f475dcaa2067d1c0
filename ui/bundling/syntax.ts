import { parseAst } from 'vite';

/** The little of a parsed node that the build's source edits read. */
export interface SyntaxNode {
  type: string;
  start: number;
  end: number;
  [field: string]: unknown;
}

export const parse = (code: string, lang: 'js' | 'ts' | 'tsx' = 'js'): SyntaxNode[] =>
  (parseAst(code, { lang }) as unknown as { body: SyntaxNode[] }).body;

const isNode = (value: unknown): value is SyntaxNode =>
  typeof value === 'object' && value !== null && typeof (value as { type?: unknown }).type === 'string';

/** The nodes directly inside `node`, in no particular order. */
export function children(node: SyntaxNode): SyntaxNode[] {
  return Object.values(node).flatMap((value) =>
    Array.isArray(value) ? value.filter(isNode) : isNode(value) ? [value] : [],
  );
}

/** The name a key or imported name spells, whether written as an identifier or a string. */
export function nameOf(node: unknown): string | undefined {
  if (!isNode(node)) return undefined;
  if (node.type === 'Identifier' || node.type === 'JSXIdentifier') return node.name as string;
  return node.type === 'Literal' && typeof node.value === 'string' ? node.value : undefined;
}
