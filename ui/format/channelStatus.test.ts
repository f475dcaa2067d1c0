import { describe, expect, it } from 'vitest';
import { channelStatusText } from './channelStatus';

describe('channelStatusText', () => {
  it.each([
    ['live', 'Live feed'],
    ['reconnecting', 'Reconnecting...'],
    ['polling', 'Reconnecting... · updating every 30 s'],
  ] as const)('%s reads "%s"', (status, text) => {
    expect(channelStatusText(status)).toBe(text);
  });
});
