import { describe, expect, it } from 'vitest';
import { shortcutFor } from './useShortcuts';

const press = (key: string, fields: Partial<KeyboardEvent> = {}) => ({
  key,
  code: '',
  ctrlKey: false,
  altKey: false,
  metaKey: false,
  ...fields,
});

describe('keyboard shortcuts', () => {
  // Six pages, as the workspace has.
  it.each([
    ['Ctrl+1', press('1', { ctrlKey: true }), false, { kind: 'page', index: 0 }],
    ['Ctrl+6', press('6', { ctrlKey: true }), false, { kind: 'page', index: 5 }],
    // AZERTY: the key in the place of 2 types "é".
    [
      'Ctrl+2 on a layout where it types é',
      press('é', { ctrlKey: true, code: 'Digit2' }),
      false,
      { kind: 'page', index: 1 },
    ],
    ['Ctrl+1 while typing', press('1', { ctrlKey: true }), true, { kind: 'page', index: 0 }],
    ['Ctrl+7', press('7', { ctrlKey: true, code: 'Digit7' }), false, undefined],
    ['1 alone', press('1', { code: 'Digit1' }), false, undefined],
    ['Alt+Ctrl+1', press('1', { ctrlKey: true, altKey: true }), false, undefined],
    ['F5', press('F5'), false, { kind: 'refresh' }],
    ['F5 while typing', press('F5'), true, { kind: 'refresh' }],
    ['Ctrl+R', press('r', { ctrlKey: true, code: 'KeyR' }), false, { kind: 'refresh' }],
    ['Ctrl+Shift+R', press('R', { ctrlKey: true, shiftKey: true, code: 'KeyR' }), false, { kind: 'refresh' }],
    ['R alone', press('r', { code: 'KeyR' }), false, undefined],
    ['/', press('/'), false, { kind: 'search' }],
    ['/ while typing', press('/'), true, undefined],
    ['Ctrl+/', press('/', { ctrlKey: true }), false, undefined],
    ['Escape', press('Escape'), false, undefined],
  ])('%s', (_, key, typing, shortcut) => {
    expect(shortcutFor(key, typing, 6)).toEqual(shortcut);
  });

  it('gives each page its digit, however many there are', () => {
    expect(shortcutFor(press('7', { ctrlKey: true }), false, 7)).toEqual({ kind: 'page', index: 6 });
    expect(shortcutFor(press('3', { ctrlKey: true, code: 'Numpad3' }), false, 2)).toBeUndefined();
  });
});
