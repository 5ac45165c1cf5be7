'use strict';
// The tones as sound: the game's tone player queues each tone with the player tick it starts
// on, and the worklet (tone-worklet.js) plays them as square waves at exact sample positions.
// Audio starts with the first key (browsers allow it only after a gesture); until then the
// tones are silent and the player keeps time on the page's monotonic clock.
class PageTones {
  static TICKS_PER_SECOND_NUMERATOR = 1193180;
  static SAMPLES_PER_TICK_NUMERATOR = 2048;
  // The first tone of a sequence is played this far behind the player, so that the message
  // carrying it reaches the worklet before its first sample is due.
  static LEAD_SECONDS = 0.05;

  constructor({capture = false} = {}) {
    this.capture = capture;
    this.context = null;
    this.node = null;
    this.audioRunning = false;
    this.source = 'page';
    this.offset = 0;
    this.last = 0;
    this.sequenceFrame = null;
    this.retired = false;
  }

  // Called with the first key: builds the audio graph once.
  startAudio() {
    if (this.context || typeof AudioContext === 'undefined') return;
    this.context = new AudioContext();
    const context = this.context;
    context.audioWorklet.addModule('tone-worklet.js').then(() => {
      this.node = new AudioWorkletNode(context, 'square-tones', {
        numberOfInputs: 0,
        outputChannelCount: [1],
        processorOptions: {capture: this.capture},
      });
      this.node.connect(context.destination);
      return context.resume();
    }).then(() => {
      // The audio clock counts only once it runs.
      const started = context.currentTime;
      const check = () => {
        if (context.currentTime > started) this.audioRunning = true;
        else setTimeout(check, 20);
      };
      check();
    }).catch(() => {});
  }

  // Seconds on the player's clock: the audio clock while audio runs, the page's monotonic
  // clock otherwise; a change of clock continues from the last reading.
  clock() {
    const audio = this.audioRunning && this.context.state === 'running';
    const source = audio ? 'audio' : 'page';
    const raw = audio ? this.context.currentTime : performance.now() / 1000;
    if (source !== this.source) {
      this.offset = this.last - raw;
      this.source = source;
    }
    this.last = Math.max(this.last, raw + this.offset);
    return this.last;
  }

  sleepUntil(seconds) {
    if (this.retired) return new Promise(() => {});
    const milliseconds = Math.max(0, Math.ceil((seconds - this.clock()) * 1000));
    return new Promise(resolve => setTimeout(resolve, milliseconds));
  }

  // The sample at which a sequence reaches a tick, rounded to the nearest; counted from the
  // sequence's start, so that no tone gains or loses samples in the rounding.
  static sampleAt(ticks, sampleRate) {
    const scaled = ticks * sampleRate * PageTones.SAMPLES_PER_TICK_NUMERATOR;
    return Math.floor((2 * scaled + PageTones.TICKS_PER_SECOND_NUMERATOR) /
                      (2 * PageTones.TICKS_PER_SECOND_NUMERATOR));
  }

  beginSequence(startSeconds) {
    this.sequenceFrame = null;
    if (!this.node || this.source !== 'audio') return;
    const rate = this.context.sampleRate;
    this.sequenceFrame = Math.round((startSeconds - this.offset + PageTones.LEAD_SECONDS) * rate);
  }

  queueTone(startTick, ticks, frequency) {
    if (this.sequenceFrame === null || this.retired) return;
    const rate = this.context.sampleRate;
    this.node.port.postMessage({
      kind: 'tone',
      start: this.sequenceFrame + PageTones.sampleAt(startTick, rate),
      end: this.sequenceFrame + PageTones.sampleAt(startTick + ticks, rate),
      frequency,
    });
  }

  silence() {
    this.sequenceFrame = null;
    if (this.node) this.node.port.postMessage({kind: 'silence'});
  }

  retire() {
    this.silence();
    this.retired = true;
  }

  // Test mode: every sample played from the first tone on, with the tones as queued.
  captured() {
    if (!this.node) return Promise.resolve(null);
    return new Promise(resolve => {
      this.node.port.onmessage = event => resolve(event.data);
      this.node.port.postMessage({kind: 'report'});
    });
  }
}
