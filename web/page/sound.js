// The game's sound through WebAudio: a script node pulls float stereo frames from the
// engine's mixer as the browser's output needs them. Browsers start audio only after a user's
// gesture, so it opens on the first touch; a context the browser closes or interrupts is
// replaced at the next touch, and the game goes on silent until then.
const kBlockFrames = 2048;

export class SoundOut {
  // `pull(frames, rate)` returns a Float32Array of frames * 2 interleaved samples (left,
  // right), or null when the mixer has nothing.
  constructor(pull) {
    this.pull = pull;
    this.context = null;
    this.loudest = 0;  // the largest sample handed to the browser, 0 to 1
    const open = () => this.open();
    window.addEventListener('pointerdown', open, { capture: true });
    window.addEventListener('keydown', open, { capture: true });
  }

  open() {
    if (this.context && this.context.state !== 'closed' && this.context.state !== 'interrupted') {
      if (this.context.state === 'suspended') {
        this.context.resume().catch(() => {});
      }
      return;
    }
    try {
      this.context = new AudioContext();
    } catch (error) {
      console.warn('sound: no audio output:', error.message);
      return;
    }
    const node = this.context.createScriptProcessor(kBlockFrames, 0, 2);
    node.onaudioprocess = (event) => this.fill(event.outputBuffer);
    node.connect(this.context.destination);
    this.context.resume().catch(() => {});
  }

  fill(buffer) {
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const frames = this.pull(buffer.length, buffer.sampleRate);
    if (!frames) {
      left.fill(0);
      right.fill(0);
      return;
    }
    let loudest = this.loudest;
    for (let i = 0; i < buffer.length; ++i) {
      left[i] = frames[2 * i];
      right[i] = frames[2 * i + 1];
      loudest = Math.max(loudest, Math.abs(left[i]), Math.abs(right[i]));
    }
    this.loudest = loudest;
  }
}
