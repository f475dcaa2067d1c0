// Runs the given test files one after another in this one process, so that what they share is
// started once instead of once a file: for the browser tests, the UI server, the demo service and
// Chromium. Each file still runs alone with `node --import tsx --test FILE`.
//   node --import tsx e2e/run-together.ts FILE...
import { after, describe } from 'node:test';
import { basename, dirname, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { holdBrowserWorld } from './support/browser-suite.ts';

const files = process.argv.slice(2);
if (files.length === 0) throw new Error('usage: node --import tsx e2e/run-together.ts FILE...');

describe(basename(dirname(resolve(files[0]))), async () => {
  after(holdBrowserWorld());
  for (const file of files) await import(pathToFileURL(resolve(file)).href);
});
