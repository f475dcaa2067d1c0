// A program's process tree as /proc sees it: memory (PSS, RSS) and CPU time summed over
// every descendant, since both WebKit and Chromium split their work across processes.
import { readdirSync, readFileSync } from 'node:fs';

const TICKS_PER_SECOND = 100; // USER_HZ on Linux

interface Stat {
  pid: number;
  ppid: number;
  cpuTicks: number;
}

function readStat(pid: number): Stat | undefined {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The command name may hold spaces and parentheses: fields start after the last ')'.
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
    return { pid, ppid: Number(fields[1]), cpuTicks: Number(fields[11]) + Number(fields[12]) };
  } catch {
    return undefined; // ended meanwhile
  }
}

export function processTree(root: number): Stat[] {
  const all = readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number);
  const stats = all.map(readStat).filter((s): s is Stat => s !== undefined);
  const children = new Map<number, Stat[]>();
  for (const s of stats) children.set(s.ppid, [...(children.get(s.ppid) ?? []), s]);
  const tree: Stat[] = [];
  const rootStat = stats.find((s) => s.pid === root);
  const queue = rootStat ? [rootStat] : [];
  while (queue.length > 0) {
    const next = queue.shift()!;
    tree.push(next);
    queue.push(...(children.get(next.pid) ?? []));
  }
  return tree;
}

export interface Memory {
  pssMiB: number;
  rssMiB: number;
  processes: number;
}

export function treeMemory(root: number): Memory {
  let pssKiB = 0;
  let rssKiB = 0;
  const tree = processTree(root);
  for (const { pid } of tree) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      pssKiB += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      rssKiB += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    } catch {
      // a process that ended between the listing and the read holds nothing
    }
  }
  return { pssMiB: pssKiB / 1024, rssMiB: rssKiB / 1024, processes: tree.length };
}

/** CPU seconds used so far by the whole tree (ended children are not counted). */
export function treeCpuSeconds(root: number): number {
  return processTree(root).reduce((sum, s) => sum + s.cpuTicks, 0) / TICKS_PER_SECOND;
}

/** Share of one core the tree used over `ms`, in percent. */
export async function cpuPercentOver(root: number, ms: number, during?: () => Promise<void>): Promise<number> {
  const before = treeCpuSeconds(root);
  const start = performance.now();
  const work = during?.();
  await new Promise((resolve) => setTimeout(resolve, ms));
  await work;
  const elapsed = (performance.now() - start) / 1000;
  return ((treeCpuSeconds(root) - before) / elapsed) * 100;
}
