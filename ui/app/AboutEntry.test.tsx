import { readFileSync } from 'node:fs';
import { render } from '@testing-library/react';
import { expect, it } from 'vitest';
import { Sidebar } from './Sidebar';

it("shows the build's version, the one written in the shell's project, and the key for About", () => {
  const cmake = readFileSync(`${import.meta.dirname}/../../shell/CMakeLists.txt`, 'utf8');
  const version = /project\(quantrel VERSION (\S+) /.exec(cmake)![1];
  const { container } = render(
    <Sidebar activePage="dashboard" onNavigate={() => {}} status="live" count={0} total={0} onSignOut={() => {}} />,
  );
  const about = container.querySelector('.sidebar-about')!;
  expect(about.textContent).toBe(`Quantrel ${version}About F1`);
  expect(about.querySelector('kbd')?.textContent).toBe('F1');
});
