import { children, nameOf, parse, type SyntaxNode } from './syntax.js';

interface Cut {
  start: number;
  end: number;
}

function applyCuts(code: string, cuts: Cut[]): string {
  let out = '';
  let at = 0;
  for (const { start, end } of [...cuts].sort((a, b) => a.start - b.start)) {
    out += code.slice(at, start);
    at = end;
  }
  out += code.slice(at);
  // Code left broken by a cut stops the build here instead of shipping.
  parse(out);
  return out;
}

/** The name of `exports.name = …` when `statement` is exactly that. */
function exportAssigned(statement: SyntaxNode): string | undefined {
  const assignment = statement.type === 'ExpressionStatement' ? (statement.expression as SyntaxNode) : undefined;
  if (assignment?.type !== 'AssignmentExpression' || assignment.operator !== '=') return undefined;
  const target = assignment.left as SyntaxNode;
  if (target.type !== 'MemberExpression' || target.computed || nameOf(target.object) !== 'exports') return undefined;
  return nameOf(target.property);
}

const mentions = (code: string, name: string) =>
  code.match(new RegExp(`\\bexports\\.${name.replaceAll('$', '\\$')}(?![\\w$])`, 'g'))?.length ?? 0;

/**
 * Removes from a CommonJS module the `exports.name = …;` statements at its top whose name is not
 * in `keep` and which the module never reads back, so that minifying drops the code only they
 * held on to.
 */
export function dropExports(code: string, keep: ReadonlySet<string>): string {
  const assignments = parse(code).flatMap((statement) => {
    const name = exportAssigned(statement);
    return name === undefined ? [] : [{ name, statement }];
  });
  const timesAssigned = (name: string) => assignments.filter((assignment) => assignment.name === name).length;
  const removed = assignments.filter(({ name }) => !keep.has(name) && mentions(code, name) === timesAssigned(name));
  return applyCuts(
    code,
    removed.map(({ statement }) => statement),
  );
}

const COMMA_AFTER = /\s*,/y;

function throughComma(code: string, end: number): number {
  COMMA_AFTER.lastIndex = end;
  return COMMA_AFTER.test(code) ? COMMA_AFTER.lastIndex : end;
}

/**
 * Removes the named members from the module's object literals and class bodies, wherever one is
 * declared. A name declared nowhere throws: a changed module then stops the build instead of
 * quietly keeping, or breaking, what it was meant to lose.
 */
export function dropMembers(code: string, names: readonly string[]): string {
  const wanted = new Set(names);
  const found = new Set<string>();
  const cuts: Cut[] = [];
  const isWanted = (member: SyntaxNode) => {
    const name = member.computed ? undefined : nameOf(member.key);
    if (name === undefined || !wanted.has(name)) return false;
    found.add(name);
    return true;
  };
  const visit = (node: SyntaxNode): void => {
    const members =
      node.type === 'ObjectExpression'
        ? (node.properties as SyntaxNode[])
        : node.type === 'ClassBody'
          ? (node.body as SyntaxNode[])
          : undefined;
    if (!members) return children(node).forEach(visit);
    for (const member of members) {
      if (member.type !== 'SpreadElement' && isWanted(member)) {
        cuts.push({
          start: member.start,
          end: node.type === 'ObjectExpression' ? throughComma(code, member.end) : member.end,
        });
      } else {
        visit(member);
      }
    }
  };
  parse(code).forEach(visit);
  const missing = names.filter((name) => !found.has(name));
  if (missing.length > 0) throw new Error(`no member ${missing.join(', ')} to remove`);
  return applyCuts(code, cuts);
}
