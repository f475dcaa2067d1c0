// @vitest-environment node
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { packageUse, uiPackageUse, type Use } from './packageUse';

const PACKAGES = ['react', 'axios'];
const plain = (uses: Map<string, Use>) =>
  Object.fromEntries([...uses].map(([pkg, use]) => [pkg, use === 'all' ? 'all' : [...use].sort()]));

describe('packageUse', () => {
  it.each([
    [
      'named imports, renamed or quoted, without types',
      "import { useState, useRef as ref, 'memo' as m, type FC } from 'react'; import type { X } from 'react';",
      { react: ['memo', 'useRef', 'useState'] },
    ],
    [
      'members read from a default or namespace import, in code and JSX but not in types',
      "import React from 'react'; import * as A from 'axios'; React.useMemo(); A.create(); <React.Fragment />; let t: React.FC;",
      { react: ['Fragment', 'useMemo'], axios: ['create'] },
    ],
    ['a default import used as a value', "import axios from 'axios'; send(axios);", { axios: 'all' }],
    ['a member read by a computed key', "import * as R from 'react'; R[key];", { react: 'all' }],
    ['a dynamic import', "const lazy = () => import('react');", { react: 'all' }],
    ['a require', "const r = require('axios');", { axios: 'all' }],
    ['re-exports', "export { memo as m } from 'react'; export * from 'axios';", { react: ['memo'], axios: 'all' }],
    [
      'a side-effect import and other packages',
      "import 'react'; import { x } from 'other'; import other from 'o';",
      {},
    ],
  ])('counts %s', (_, code, expected) => {
    expect(plain(packageUse(code, 'tsx', PACKAGES))).toEqual(expected);
  });
});

describe('uiPackageUse', () => {
  let root = '';
  afterEach(() => rmSync(root, { recursive: true, force: true }));

  it('joins every source but the tests, and keeps "all" once any file needs it', () => {
    root = mkdtempSync(join(tmpdir(), 'ui-'));
    mkdirSync(join(root, 'features'));
    const files: Record<string, string> = {
      'main.tsx': "import { StrictMode } from 'react';",
      'features/Page.tsx': "import { useState } from 'react'; import ax from 'axios'; ax.create();",
      'features/Page.test.tsx': "import { act } from 'react';",
      'features/other.ts': "import axios from 'axios'; export default axios;",
    };
    for (const [file, code] of Object.entries(files)) writeFileSync(join(root, file), code);
    expect(plain(uiPackageUse(root, PACKAGES))).toEqual({ react: ['StrictMode', 'useState'], axios: 'all' });
  });
});
