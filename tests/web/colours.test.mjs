// The five colour schemes as the browser renders them: every cell's computed colours after a
// choice, in the PC palette (brown is 0xAA5500, not dark yellow).
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { PROMPTS, ROWS, startBrowser, test } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const PALETTE = {
  black: 'rgb(0, 0, 0)', blue: 'rgb(0, 0, 170)', red: 'rgb(170, 0, 0)',
  green: 'rgb(0, 170, 0)', white: 'rgb(170, 170, 170)',
};

// Each cell's rendered foreground and background, row by row.
function renderedColours(page) {
  return page.evaluate(() => [...document.querySelectorAll('#screen > div')].map(row =>
    [...row.children].flatMap(span => {
      const style = getComputedStyle(span);
      return [...span.textContent].map(text => ({ text, color: style.color, background: style.backgroundColor }));
    })));
}

test('each colour scheme colours the whole main menu in the PC palette', async () => {
  const game = await browser.open();
  await game.atMainMenu();
  const schemes = [
    ['b', 'white', 'blue'], ['c', 'red', 'black'], ['d', 'red', 'green'],
    ['e', 'black', 'white'], ['a', 'white', 'black'],
  ];
  for (const [letter, foreground, background] of schemes) {
    await game.press('c');
    await game.waitForRow(ROWS.colourMenu, PROMPTS.colourMenu, 15);
    await game.press(letter);
    await game.waitForRow(ROWS.mainMenu, PROMPTS.mainMenu, 15);
    const rows = await renderedColours(game.page);
    assert.equal(rows.length, 25);
    const wrong = rows.flat().filter(cell => cell.background !== PALETTE[background] ||
                                             (cell.text !== ' ' && cell.color !== PALETTE[foreground]));
    assert.deepEqual(wrong.slice(0, 3), [], `${foreground} on ${background}`);
  }
  await game.close();
});

test('the sixteen colours are the PC palette exactly', async () => {
  const game = await browser.open();
  const colours = await game.page.evaluate(() => {
    const probe = document.createElement('span');
    document.body.appendChild(probe);
    const found = [];
    for (let n = 0; n < 16; ++n) {
      probe.className = `f${n} b${n % 8}`;
      found.push([getComputedStyle(probe).color, getComputedStyle(probe).backgroundColor]);
    }
    probe.remove();
    return found;
  });
  const pc = [[0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170],
              [170, 85, 0], [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85],
              [85, 255, 255], [255, 85, 85], [255, 85, 255], [255, 255, 85], [255, 255, 255]];
  const rgb = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;
  assert.deepEqual(colours, pc.map((colour, n) => [rgb(colour), rgb(pc[n % 8])]));
  await game.close();
});
