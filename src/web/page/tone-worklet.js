'use strict';
// Square waves at exact sample positions: each tone from its first sample to the one before
// its end, a frequency of 0 (or one too high to be heard) a rest.
const AMPLITUDE = 0.125;

class SquareTones extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.tones = [];
    this.capture = options.processorOptions.capture;
    this.captureStart = null;
    this.captured = [];
    this.queued = [];
    this.lateTones = 0;
    this.port.onmessage = event => this.receive(event.data);
  }

  receive(message) {
    if (message.kind === 'tone') {
      // A tone that arrives after its first sample was due is cut at its start.
      if (message.start < currentFrame) ++this.lateTones;
      this.tones.push(message);
      if (this.capture) {
        this.queued.push(message);
        if (this.captureStart === null) this.captureStart = message.start;
      }
    } else if (message.kind === 'silence') {
      this.tones = [];
    } else if (message.kind === 'report') {
      const samples = new Float32Array(this.captured.length);
      samples.set(this.captured);
      this.port.postMessage({sampleRate, captureStart: this.captureStart, tones: this.queued,
                             samples, lateTones: this.lateTones});
    }
  }

  sampleAt(frame) {
    while (this.tones.length > 0 && this.tones[0].end <= frame) this.tones.shift();
    const tone = this.tones[0];
    if (!tone || frame < tone.start) return 0;
    if (tone.frequency <= 0 || 2 * tone.frequency > sampleRate) return 0;
    const halfPeriods = Math.floor(2 * tone.frequency * (frame - tone.start) / sampleRate);
    return halfPeriods % 2 === 0 ? AMPLITUDE : -AMPLITUDE;
  }

  process(inputs, outputs) {
    const output = outputs[0][0];
    for (let i = 0; i < output.length; ++i) {
      const frame = currentFrame + i;
      output[i] = this.sampleAt(frame);
      if (this.captureStart !== null && frame >= this.captureStart) this.captured.push(output[i]);
    }
    return true;
  }
}

registerProcessor('square-tones', SquareTones);
