// The browser edition's figures in headless Chromium, one table on standard output: the
// site's transfer size, the time to the full title banner, key-to-frame latency, the time
// to draw a full frame and the script time of a page idle at the main menu.
import { readFileSync, statSync } from 'node:fs';
import { basename, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { PROMPTS, ROWS, SITE, startBrowser } from './harness.mjs';

const BANNER_ROWS = 22;
const BANNER_ROW_PAUSE_MS = 15;
const LATENCY_KEYS = 200;
const IDLE_SECONDS = 10;

const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.ceil(p * values.length) - 1];
const kilobytes = bytes => `${(bytes / 1024).toFixed(1)} KB`;

const browser = await startBrowser();
const figures = [];

// The files a visit loads before the banner, raw and gzipped; the question tool's come later.
{
  const game = await browser.open({ query: '' });
  const loaded = new Set();
  game.page.on('request', request => loaded.add(basename(new URL(request.url()).pathname) || 'index.html'));
  await game.page.reload();
  await game.waitForRow(ROWS.title, PROMPTS.continue);
  let raw = 0;
  let gzipped = 0;
  for (const name of loaded) {
    const bytes = readFileSync(join(SITE, name));
    raw += bytes.length;
    gzipped += gzipSync(bytes, { level: 9 }).length;
  }
  const tool = ['quorvane-questions-web.js', 'quorvane-questions-web.wasm'];
  const toolGzipped = tool.reduce((sum, name) => sum + gzipSync(readFileSync(join(SITE, name)), { level: 9 }).length, 0);
  const toolRaw = tool.reduce((sum, name) => sum + statSync(join(SITE, name)).size, 0);
  figures.push(['site loaded at a visit, raw', kilobytes(raw), [...loaded].sort().join(' ')]);
  figures.push(['site loaded at a visit, gzipped', kilobytes(gzipped), 'goal under 400 KB']);
  figures.push(['question tool (fetched in the background 3 s later), raw / gzipped', `${kilobytes(toolRaw)} / ${kilobytes(toolGzipped)}`, '']);
  await game.close();
}

// Navigation to the full banner, its row pauses taken off.
{
  const times = [];
  for (let run = 0; run < 5; ++run) {
    const game = await browser.open({ query: '' });
    const at = await game.page.waitForFunction(([row, text]) => {
      const rows = window.quorvaneTest && window.quorvaneTest.rows();
      return rows && rows[row - 1].text.startsWith(text) ? performance.now() : false;
    }, [ROWS.title, PROMPTS.continue], { polling: 'raf' });
    times.push((await at.jsonValue()) - BANNER_ROWS * BANNER_ROW_PAUSE_MS);
    await game.close();
  }
  figures.push(['navigation to full title banner, pauses aside (median of 5)',
                `${percentile(times, 0.5).toFixed(0)} ms`, 'goal under 500 ms']);
}

// Key to frame: from the keydown's time stamp to the first animation frame after the screen
// changed, for keys that go to the colour menu and back (each redraws the screen).
{
  const game = await browser.open({ query: '' });
  await game.atMainMenu();
  await game.page.evaluate(() => {
    window.latencies = [];
    let keyTime = null;
    document.addEventListener('keydown', event => { keyTime = event.timeStamp; }, true);
    new MutationObserver(() => {
      if (keyTime === null) return;
      const from = keyTime;
      keyTime = null;
      requestAnimationFrame(() => window.latencies.push(performance.now() - from));
    }).observe(document.getElementById('screen'), { childList: true, subtree: true });
  });
  for (let key = 0; key < LATENCY_KEYS; ++key) {
    await game.press(key % 2 === 0 ? 'c' : 'a');
    await game.page.waitForFunction(n => window.latencies.length >= n, key + 1, { polling: 'raf', timeout: 2000 })
      .catch(() => {});
  }
  const latencies = await game.page.evaluate(() => window.latencies);
  figures.push([`key to frame, p99 of ${LATENCY_KEYS} keys`, `${percentile(latencies, 0.99).toFixed(1)} ms`,
                `median ${percentile(latencies, 0.5).toFixed(1)} ms; goal p99 under 16.7 ms`]);

  // A full frame: all 25 rows changed, with runs as the game's screens have them (a few a
  // row) and, apart, with every cell a run of its own (the most a row can have).
  const drawTimes = runsPerRow => game.page.evaluate(runs => {
    const screen = document.getElementById('screen');
    const times = [];
    for (let frame = 0; frame < 50; ++frame) {
      const start = performance.now();
      for (let row = 1; row <= 25; ++row) {
        const cells = new Uint32Array(80);
        for (let column = 0; column < 80; ++column) {
          const run = Math.floor(column * runs / 80);
          cells[column] = (65 + ((column + frame) % 26)) | (((run + row) % 16) << 16) | ((run % 8) << 20);
        }
        window.quorvaneTest.drawRow(row, cells);
      }
      void screen.offsetHeight;
      times.push(performance.now() - start);
    }
    return times;
  }, runsPerRow);
  for (const runs of [3, 80]) {
    figures.push([`full frame, 25 rows of ${runs} runs, drawn and laid out, p99 of 50`,
                  `${percentile(await drawTimes(runs), 0.99).toFixed(2)} ms`, 'goal under 4 ms']);
  }
  await game.close();
}

// Script time of the page waiting at the main menu.
{
  const game = await browser.open({ query: '' });
  await game.atMainMenu();
  const session = await game.context.newCDPSession(game.page);
  await session.send('Performance.enable');
  const scriptTime = async () => (await session.send('Performance.getMetrics')).metrics
    .find(metric => metric.name === 'ScriptDuration').value;
  const before = await scriptTime();
  await game.page.waitForTimeout(IDLE_SECONDS * 1000);
  const idle = (await scriptTime()) - before;
  figures.push([`script time idle at the main menu for ${IDLE_SECONDS} s`, `${(idle * 1000).toFixed(2)} ms`,
                'goal under 20 ms']);
  await game.close();
}

await browser.close();
for (const [what, value, note] of figures) console.log(`${what.padEnd(62)} ${value.padStart(18)}  ${note}`);
