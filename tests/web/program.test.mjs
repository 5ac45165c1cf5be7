// The page as a player meets it: the title banner, the main menu, rejected keys, the quit and
// the stops of Ctrl+Break, with the last screen kept and a fresh run on "Play again".
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { PROMPTS, ROWS, startBrowser, test } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

// Rows 1 to 18 of the main menu.
const MENU_ROWS = [
  '',
  '',
  '',
  '              ****************************************',
  '              *                                      *',
  '              *     Quorvane Main Menu               *',
  '              *--------------------------------------*',
  '              *       A   How to Play                *',
  '              *       B   Start Game                 *',
  '              *       C   Set Color                  *',
  '              *       D   Set Sound                  *',
  '              *       E   About Quorvane             *',
  '              *       F   About Malvenor             *',
  '              *       Q   Quit                       *',
  '              ****************************************',
  '',
  '',
  `              ${PROMPTS.mainMenu}`,
].map(row => row.padEnd(80));

test('the title banner, then the main menu on a key', async () => {
  const game = await browser.open();
  const title = await game.waitForRow(ROWS.title, PROMPTS.continue);
  assert.match(title[0], /^ {19}\*{10} {5}\*\* {8}\*\* {5}\*{10}/);
  assert.equal(title[20].trim(), '**      **    **********');
  const menu = await game.atMainMenu();
  assert.deepEqual(menu.slice(0, 18), MENU_ROWS);
  assert.equal(menu.length, 25);
  assert.ok(menu.every(row => row.length === 80));
  assert.deepEqual(game.errors, []);
  await game.close();
});

test('rejected keys write the prompt again on the next row, and the screen scrolls', async () => {
  const game = await browser.open();
  await game.atMainMenu();
  // F1, an arrow, a digit, Enter, Esc, Ctrl+C, a letter outside the menu, an accented capital
  // (code 144, sent as the keydown of a layout that has it).
  const accented = () => document.dispatchEvent(
    new KeyboardEvent('keydown', { key: 'É', code: 'KeyE', shiftKey: true, bubbles: true }));
  const rejected = ['F1', 'ArrowUp', '7', 'Enter', 'Escape', 'Control+c', 'z', accented];
  for (const [index, key] of rejected.entries()) {
    if (typeof key === 'function') await game.page.evaluate(key);
    else await game.press(key);
    // The line end of a prompt on row 24 scrolls the text area: the menu moves up a row.
    const scrolled = Math.max(0, ROWS.mainMenu + index + 1 - 23);
    const rows = await game.waitForRow(Math.min(23, ROWS.mainMenu + index + 1), PROMPTS.mainMenu, 15);
    assert.deepEqual(rows.slice(0, 18 - scrolled), MENU_ROWS.slice(scrolled), `after ${index + 1}`);
    assert.equal(rows.filter(row => row.trim() === PROMPTS.mainMenu).length, index + 2);
    assert.equal(rows[23], ' '.repeat(80));
    assert.equal(rows[24], ' '.repeat(80));
  }
  await game.close();
});

test('a key typed while the banner is drawn ends the title as soon as the banner is complete', async () => {
  const game = await browser.open();
  await game.waitForRow(1, '                   **********');
  await game.press('x');
  await game.waitForRow(ROWS.mainMenu, PROMPTS.mainMenu, 15);
  await game.close();
});

test('a frame touches only the rows that changed', async () => {
  const game = await browser.open();
  await game.atMainMenu();
  const frames = () => game.page.evaluate(() => window.quorvaneTest.frames());
  const before = await frames();
  await game.press('z');
  await game.waitForRow(ROWS.mainMenu + 1, PROMPTS.mainMenu, 15);
  assert.equal(await frames() - before, 1);
  await game.close();
});

test('typed-ahead keys are used in order', async () => {
  const game = await browser.open();
  await game.atMainMenu();
  await game.type(['b', 'x']);
  await game.waitForRow(ROWS.setUp + 1, PROMPTS.setUp, 15);
  await game.close();
});

test('Q ends the run with the last screen kept and a Play again button', async () => {
  const game = await browser.open();
  await game.atMainMenu();
  await game.press('q');
  assert.equal(await game.ended(), 0);
  const rows = await game.texts();
  assert.equal(rows[ROWS.mainMenu - 1].trim(), PROMPTS.mainMenu);
  const again = game.page.locator('#play-again');
  assert.ok(await again.isVisible());
  await again.click();
  await game.waitForRow(ROWS.title, PROMPTS.continue);
  assert.ok(!(await again.isVisible()));
  await game.atMainMenu();
  await game.close();
});

for (const [name, chord] of [['Ctrl+Pause', 'Control+Pause'], ['Ctrl+\\', 'Control+Backslash']]) {
  test(`${name} at a menu stops with *Break* and the final prompt`, async () => {
    const game = await browser.open();
    await game.atMainMenu();
    await game.press(chord);
    const row = await game.waitForText('*Break*');
    await game.waitForText(PROMPTS.final);
    const rows = await game.texts();
    assert.equal(rows[row - 1].trim(), '*Break*');
    assert.equal(rows[row].trim(), PROMPTS.final);
    assert.equal(await game.pressUntilEnded(), 0);
    assert.ok(await game.page.locator('#play-again').isVisible());
    await game.close();
  });
}

test('Ctrl+Break at "press any key" acts after the key that ends the wait', async () => {
  const game = await browser.open();
  await game.atMainMenu();
  await game.press('e');
  await game.waitForText('press any key to continue ...');
  await game.press('Control+Pause');
  await game.page.waitForTimeout(200);
  assert.ok(!(await game.texts()).some(row => row.includes('*Break*')));
  await game.press('x');
  await game.waitForText('*Break*');
  await game.waitForText(PROMPTS.final);
  await game.close();
});
