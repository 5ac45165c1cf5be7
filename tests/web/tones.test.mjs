// The verdict's two tones as the worklet plays them, captured sample by sample in the page's
// test mode: their frequencies, their exact lengths in samples and no gap between them.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { PROMPTS, ROWS, startBrowser, test } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(() => browser.close());

const TICK_SECONDS = 2048 / 1193180;
const AMPLITUDE = 0.125;

// Samples from the start of a sequence to its tick, rounded to the nearest.
const sampleAt = (ticks, rate) => Math.round(ticks * TICK_SECONDS * rate);

// The lengths of the runs of equal samples in samples[from, to).
function runLengths(samples, from, to) {
  const runs = [];
  let start = from;
  for (let i = from + 1; i <= to; ++i) {
    if (i === to || samples[i] !== samples[start]) {
      runs.push(i - start);
      start = i;
    }
  }
  return runs;
}

test('a verdict sounds its two tones back to back, each exactly 33 player ticks', async () => {
  const game = await browser.open();
  await game.atMainMenu();
  await game.page.waitForFunction(() => window.quorvaneTest.audioRunning(), null, { timeout: 5000 });
  await game.press('b');
  await game.waitForRow(ROWS.setUp, PROMPTS.setUp, 15);
  await game.press('a');
  await game.waitForRow(ROWS.response, PROMPTS.response, 2);
  await game.press('a');
  const rows = await game.waitForRow(ROWS.title, PROMPTS.continue, 2);
  const right = rows.some(row => row.includes('WAY TO GO!!!'));
  // The wrong answer's second tone is two clock ticks long.
  const expected = right ? [[200, 33], [400, 33]] : [[300, 33], [50, 66]];
  await game.page.waitForTimeout(400);
  const captured = await game.page.evaluate(async () => {
    const report = await window.quorvaneTest.tones();
    return { ...report, samples: Array.from(report.samples) };
  });
  const rate = captured.sampleRate;
  assert.equal(captured.lateTones, 0);
  assert.deepEqual(captured.tones.map(tone => tone.frequency), expected.map(([frequency]) => frequency));
  const first = captured.tones[0].start;
  let ticks = 0;
  for (const [index, tone] of captured.tones.entries()) {
    const [frequency, length] = expected[index];
    // Each boundary sits where the sequence's tick count puts it: no gap, no overlap.
    assert.equal(tone.start - first, sampleAt(ticks + 1, rate) - sampleAt(1, rate), `tone ${index} start`);
    ticks += length;
    assert.equal(tone.end - first, sampleAt(ticks + 1, rate) - sampleAt(1, rate), `tone ${index} end`);
    const from = tone.start - captured.captureStart;
    const to = tone.end - captured.captureStart;
    assert.ok(captured.samples.length >= to, 'the capture covers the tone');
    const tonesSamples = captured.samples.slice(from, to);
    assert.ok(tonesSamples.every(sample => Math.abs(sample) === AMPLITUDE), `tone ${index} has a gap`);
    // Each half period of the square wave is sampleRate / (2 f) samples, rounded either way.
    const half = rate / (2 * frequency);
    const runs = runLengths(captured.samples, from, to);
    assert.ok(runs.slice(0, -1).every(run => run === Math.floor(half) || run === Math.ceil(half)),
              `tone ${index}: ${runs.slice(0, 5)} for ${half}`);
    assert.ok(Math.abs(runs.length - (to - from) / half) <= 1);
  }
  const afterLast = captured.tones.at(-1).end - captured.captureStart;
  assert.equal(captured.samples[afterLast], 0, 'silence after the sequence');
  await game.close();
});
