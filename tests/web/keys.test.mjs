// The keydown events of the browser as the game's key texts: characters in code page 437,
// the keys without a character as the PC's two-byte codes, the rest dropped; and the browser
// kept from acting on every key the game takes, but not on those it leaves.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { startBrowser, test } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const SHIFT = 1;
const CTRL = 2;
const ALT = 4;
const META = 8;

// [key, code, modifiers, key text: bytes, 'break' or null for dropped]
const CASES = [
  ['a', 'KeyA', 0, [97]], ['B', 'KeyB', SHIFT, [66]], ['7', 'Digit7', 0, [55]],
  ['Enter', 'Enter', 0, [13]], ['Escape', 'Escape', 0, [27]], ['Backspace', 'Backspace', 0, [8]],
  ['Tab', 'Tab', 0, [9]], ['Tab', 'Tab', SHIFT, [0, 15]], ['c', 'KeyC', CTRL, [3]],
  ['Z', 'KeyZ', CTRL | SHIFT, [26]], ['2', 'Digit2', CTRL, [0, 3]],
  ['É', 'KeyE', SHIFT, [144]], ['ü', 'BracketLeft', 0, [129]], ['½', 'Digit5', 0, [171]],
  ['α', 'KeyA', 0, null], ['ð', 'KeyD', 0, null], ['€', 'KeyE', CTRL | ALT, null],
  ['@', 'KeyQ', CTRL | ALT, [64]],
  ['F1', 'F1', 0, [0, 59]], ['F10', 'F10', 0, [0, 68]], ['F11', 'F11', 0, [0, 133]],
  ['F12', 'F12', 0, [0, 134]], ['F1', 'F1', SHIFT, [0, 84]], ['F12', 'F12', SHIFT, [0, 136]],
  ['F1', 'F1', CTRL, [0, 94]], ['F12', 'F12', CTRL, [0, 138]], ['F1', 'F1', ALT, [0, 104]],
  ['F12', 'F12', ALT, [0, 140]], ['F1', 'F1', CTRL | SHIFT, null],
  ['ArrowUp', 'ArrowUp', 0, [0, 72]], ['ArrowDown', 'ArrowDown', 0, [0, 80]],
  ['ArrowLeft', 'ArrowLeft', 0, [0, 75]], ['ArrowRight', 'ArrowRight', 0, [0, 77]],
  ['Home', 'Home', 0, [0, 71]], ['End', 'End', 0, [0, 79]], ['PageUp', 'PageUp', 0, [0, 73]],
  ['PageDown', 'PageDown', 0, [0, 81]], ['Insert', 'Insert', 0, [0, 82]],
  ['Delete', 'Delete', 0, [0, 83]], ['ArrowLeft', 'ArrowLeft', CTRL, [0, 115]],
  ['ArrowRight', 'ArrowRight', CTRL, [0, 116]], ['End', 'End', CTRL, [0, 117]],
  ['PageDown', 'PageDown', CTRL, [0, 118]], ['Home', 'Home', CTRL, [0, 119]],
  ['PageUp', 'PageUp', CTRL, [0, 132]], ['ArrowUp', 'ArrowUp', CTRL, null],
  ['Insert', 'Insert', CTRL, null], ['Tab', 'Tab', CTRL, null],
  ['q', 'KeyQ', ALT, [0, 16]], ['p', 'KeyP', ALT, [0, 25]], ['a', 'KeyA', ALT, [0, 30]],
  ['l', 'KeyL', ALT, [0, 38]], ['z', 'KeyZ', ALT, [0, 44]], ['m', 'KeyM', ALT, [0, 50]],
  ['1', 'Digit1', ALT, [0, 120]], ['0', 'Digit0', ALT, [0, 129]], ['-', 'Minus', ALT, [0, 130]],
  ['=', 'Equal', ALT, [0, 131]], ['Enter', 'Enter', ALT, null], [',', 'Comma', ALT, null],
  ['PrintScreen', 'PrintScreen', CTRL, [0, 114]],
  ['Pause', 'Pause', CTRL, 'break'], ['Cancel', 'Pause', CTRL, 'break'],
  ['\\', 'Backslash', CTRL, 'break'], ['ScrollLock', 'ScrollLock', CTRL, 'break'],
  ['w', 'KeyW', CTRL, null], ['a', 'KeyA', META, null], ['Shift', 'ShiftLeft', SHIFT, null],
  ['Dead', 'Quote', 0, null], ['Unidentified', '', 0, null],
];

test('keydown events become the key texts of the PC keyboard', async () => {
  const game = await browser.open();
  await game.waitForRow(23, 'press any key');
  const wrong = [];
  for (const [key, code, modifiers, expected] of CASES) {
    const got = await game.page.evaluate(([k, c, m]) => window.quorvaneTest.keyText(k, c, m), [key, code, modifiers]);
    if (JSON.stringify(got) !== JSON.stringify(expected)) wrong.push(`${key}/${code}/${modifiers}: ${JSON.stringify(got)}`);
  }
  assert.deepEqual(wrong, []);
  await game.close();
});

test('the browser is kept from acting on the keys the game takes, and only on those', async () => {
  const game = await browser.open();
  await game.waitForRow(23, 'press any key');
  const prevented = await game.page.evaluate(() => [
    ['F1', 'F1', {}], ['F5', 'F5', {}], ['Tab', 'Tab', {}], ['r', 'KeyR', { ctrlKey: true }],
    ['w', 'KeyW', { ctrlKey: true }], ['Shift', 'ShiftLeft', { shiftKey: true }],
  ].map(([key, code, modifiers]) => {
    const event = new KeyboardEvent('keydown', { key, code, ...modifiers, bubbles: true, cancelable: true });
    document.body.dispatchEvent(event);
    return event.defaultPrevented;
  }));
  assert.deepEqual(prevented, [true, true, true, true, false, false]);
  await game.close();
});
