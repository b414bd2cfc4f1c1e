// Recording and replay on the page: the touches and typing as a script in
// the format of the window's F4 recording (with the memory it starts from),
// a script file played on the page at its own pace, and a WebM video of the
// display made by the browser's MediaRecorder.

export function stamp(date = new Date()) {
  const two = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}${two(date.getMonth() + 1)}${two(date.getDate())}-` +
         `${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}`;
}

export function download(name, data, type) {
  const a = document.createElement('a');
  a.href = typeof data === 'string' && data.startsWith('data:') ? data : URL.createObjectURL(new Blob([data], { type }));
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  if (a.href.startsWith('blob:')) setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

// The script's lines for playing at the page's pace: [{line, text, wait}].
// Comments and empty lines are left out; "wait N" waits N of the page's ticks.
export function scriptSteps(text) {
  const steps = [];
  text.split(/\r?\n/).forEach((raw, i) => {
    const line = raw.replace(/#.*$/, '').trim();
    if (!line) return;
    const wait = /^wait\s+(\d+)$/.exec(line);
    steps.push({ line: i + 1, text: line, wait: wait ? Number(wait[1]) : 0 });
  });
  return steps;
}

export class Recorder {
  constructor() {
    this.script = null;  // {name, memory} while recording input
    this.video = null;   // the MediaRecorder while recording video
    this.playing = null; // the script being played: {steps, index, waitUntil}
  }

  // Starts recording the input of `emulator`, a new instance started from
  // `memory`; the header names the files that replay it.
  startScript(emulator, memory) {
    const name = `recording-${stamp()}`;
    const options = emulator.replayOptions();
    const state = memory ? ` --state ${name}.state` : '';
    emulator.recordStart(`screen-emulator --headless ${options}${state} --script ${name}.txt`);
    this.script = { name, memory };
  }

  // Ends it: {name, script, memory}.
  stopScript(emulator) {
    const r = this.script;
    this.script = null;
    return { name: r.name, script: emulator ? emulator.recordStop() : '', memory: r.memory };
  }

  // Plays `text` on the page: each line in a frame of its own, "wait N" over
  // the page's own ticks. `run(line)` runs one line ("" or the reason),
  // `ticks()` the page's tick count. Resolves at the end; rejects with the
  // line that failed.
  play(text, run, ticks) {
    const steps = scriptSteps(text);
    return new Promise((resolve, reject) => {
      this.playing = { steps, index: 0, waitUntil: 0, run, ticks, resolve, reject };
      this.step();
    });
  }

  // Called after the page's ticks: goes on with the script being played.
  step() {
    const p = this.playing;
    if (!p) return;
    while (p.index < p.steps.length) {
      if (p.waitUntil) {
        if (p.ticks() < p.waitUntil) return;
        p.waitUntil = 0;
        ++p.index;
        continue;
      }
      const s = p.steps[p.index];
      if (s.wait) {
        p.waitUntil = p.ticks() + s.wait;
        continue;
      }
      const error = p.run(s.text);
      if (error) {
        this.playing = null;
        p.reject(new Error(`script line ${s.line}: ${error.replace(/^\d+: /, '')}`));
        return;
      }
      ++p.index;
      return;  // the next line in a later frame
    }
    this.playing = null;
    p.resolve();
  }

  stopPlaying() {
    if (this.playing) this.playing.reject(new Error('the script was stopped'));
    this.playing = null;
  }

  // A WebM video of `canvas` until stopVideo.
  startVideo(canvas) {
    if (typeof MediaRecorder === 'undefined' || !canvas.captureStream) {
      throw new Error('this browser cannot record a video of the page');
    }
    const type = ['video/webm;codecs=vp9', 'video/webm;codecs=vp8', 'video/webm']
      .find((t) => MediaRecorder.isTypeSupported(t));
    if (!type) throw new Error('this browser cannot record a WebM video');
    const chunks = [];
    const recorder = new MediaRecorder(canvas.captureStream(60), { mimeType: type });
    recorder.addEventListener('dataavailable', (e) => { if (e.data.size) chunks.push(e.data); });
    const name = `video-${stamp()}.webm`;
    this.videoDone = new Promise((resolve) => {
      recorder.addEventListener('stop', () => resolve({ name, blob: new Blob(chunks, { type: 'video/webm' }) }));
    });
    recorder.start(1000);
    this.video = recorder;
  }

  stopVideo() {
    const r = this.video;
    this.video = null;
    if (r) r.stop();
    return this.videoDone;
  }
}
