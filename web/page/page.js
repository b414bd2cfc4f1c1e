// The page of screen-emulator's browser edition: starts the program with the
// options of the address, runs its ticks on the browser's animation frames,
// shows its frame buffer in the canvas, turns the pointer and the keyboard
// into the instrument's touch and keys, and offers window.qrt9 to automated
// checks.
'use strict';

// The desktop's simulated vertical sync: one application tick (20 ms of
// application time) per 1/60 s of real time.
const FRAME_MS = 1000 / 60;
// Ticks one animation frame may catch up after a slow one; a longer stall is
// not made up.
const MAX_TICKS_PER_FRAME = 4;
// The start options the address may give, as the command line's (set may
// come several times: set=battery=6&set=fluid=dirty).
const START_OPTIONS = ['screen', 'language', 'variant', 'clock', 'set'];
// The page's width that is not the instrument's: the controls, the gap and
// the margins (page.css).
const CONTROLS_ROOM = 220 + 16 + 24 + 8;

let emulator = null;     // the WebAssembly module once it runs
let stopped = false;     // a failure stopped it
let paused = false;      // ?paused=1: the page runs no frames of its own
let animationFrame = 0;
let lastFrameTime = null;
let owedMs = 0;
let imageData = null;
let pointerId = null;
const perf = { on: false, frames: 0, renderMs: 0, drawn: 0, since: 0, text: '' };

function $(id) { return document.getElementById(id); }

function showError(text) {
  stopped = true;
  if (animationFrame) cancelAnimationFrame(animationFrame);
  animationFrame = 0;
  $('error-text').textContent = String(text);
  $('error').hidden = false;
}

function showMessage(text) {
  $('message').textContent = text;
  $('message').hidden = false;
}

window.addEventListener('error', (e) => showError(e.error && e.error.stack ? e.error.stack : e.message));
window.addEventListener('unhandledrejection', (e) => {
  if (e.reason && e.reason.qrt9Handled) return;
  showError(e.reason && e.reason.stack ? e.reason.stack : e.reason);
});

// The address's start options as command-line words; a parameter the page
// does not know is a wrong value too.
function startArguments(params) {
  const args = [];
  for (const [name, value] of params) {
    if (START_OPTIONS.includes(name)) {
      args.push('--' + name, value);
    } else if (name === 'diagnostics') {
      if (value !== '1' && value !== '0') throw new Error(`diagnostics=1 turns diagnostics mode on, not '${value}'`);
      if (value === '1') args.push('--diagnostics');
    } else if (name !== 'paused' && name !== 'test' && name !== 'started') {
      throw new Error(`the address has an unknown start option '${name}': ` +
                      'screen, language, variant, clock, set and diagnostics are known');
    }
  }
  return args;
}

// The command line's message, worded for the address ("--screen" -> "screen=").
function addressMessage(text) {
  return text.replace(/--(screen|language|variant|clock|set)\b/g, '$1=');
}

function call(name, ...args) {
  try {
    return emulator['_' + name](...args);
  } catch (e) {
    showError(e && e.stack ? e.stack : e);
    throw e;
  }
}

function withString(text, f) {
  const size = emulator.lengthBytesUTF8(text) + 1;
  const ptr = emulator._malloc(size);
  emulator.stringToUTF8(text, ptr, size);
  try {
    return f(ptr);
  } finally {
    emulator._free(ptr);
  }
}

// --- the display ---------------------------------------------------------

function frameImage() {
  const w = call('kit_web_width'), h = call('kit_web_height');
  const ptr = call('kit_web_rgba');
  // Growing memory replaces the buffer: take a new view then.
  if (!imageData || imageData.data.buffer !== emulator.HEAPU8.buffer || imageData.ptr !== ptr) {
    imageData = new ImageData(new Uint8ClampedArray(emulator.HEAPU8.buffer, ptr, w * h * 4), w, h);
    imageData.ptr = ptr;
  }
  return imageData;
}

// Uploads only the areas redrawn since the last upload.
function upload() {
  const p = call('kit_web_uploads') >> 2;
  const n = emulator.HEAP32[p];
  if (n === 0) return;
  const image = frameImage();
  const ctx = $('display').getContext('2d');
  for (let i = 0; i < n; ++i) {
    const q = p + 1 + i * 4;
    ctx.putImageData(image, 0, 0, emulator.HEAP32[q], emulator.HEAP32[q + 1], emulator.HEAP32[q + 2],
                     emulator.HEAP32[q + 3]);
  }
}

function runFrames(n) {
  if (perf.on) {
    // One at a time, to add up each frame's render time and redrawn area.
    for (let i = 0; i < n; ++i) {
      call('kit_web_frames', 1);
      perf.renderMs += call('kit_web_render_ms');
      perf.drawn += call('kit_web_drawn_area');
    }
    perf.frames += n;
  } else {
    call('kit_web_frames', n);
  }
  upload();
}

function onAnimationFrame(now) {
  animationFrame = 0;
  if (stopped || paused || document.hidden) return;
  if (lastFrameTime !== null) owedMs += Math.min(now - lastFrameTime, MAX_TICKS_PER_FRAME * FRAME_MS);
  lastFrameTime = now;
  let n = 0;
  while (owedMs >= FRAME_MS / 2 && n < MAX_TICKS_PER_FRAME) {
    owedMs -= FRAME_MS;
    ++n;
  }
  owedMs = Math.min(owedMs, FRAME_MS);
  if (n > 0) runFrames(n);
  if (perf.on) showPerf(now);
  schedule();
}

function schedule() {
  if (!animationFrame && !stopped && !paused && !document.hidden) {
    animationFrame = requestAnimationFrame(onAnimationFrame);
  }
}

// Nothing runs while the tab is hidden; coming back does not make up the time.
document.addEventListener('visibilitychange', () => {
  if (document.hidden) {
    if (animationFrame) cancelAnimationFrame(animationFrame);
    animationFrame = 0;
  } else {
    lastFrameTime = null;
    owedMs = 0;
    schedule();
  }
});

function showPerf(now) {
  if (now - perf.since >= 1000) {
    const frames = Math.max(perf.frames, 1);
    const fps = perf.frames * 1000 / (now - perf.since);
    const area = perf.drawn / frames / (1024 * 600) * 100;
    perf.text = `${fps.toFixed(0)} ticks/s  render ${(perf.renderMs / frames).toFixed(2)} ms  ` +
                `redrawn ${area.toFixed(1)} % a tick`;
    perf.frames = 0;
    perf.renderMs = 0;
    perf.drawn = 0;
    perf.since = now;
    $('overlay').textContent = perf.text;
  }
}

function setPerf(on) {
  perf.on = on;
  perf.frames = 0;
  perf.renderMs = 0;
  perf.drawn = 0;
  perf.since = performance.now();
  $('perf').checked = on;
  $('overlay').textContent = 'measuring...';
  $('overlay').hidden = !on;
}

// Crisp integer scaling: each display pixel covers a whole number of device
// pixels, whatever the device-pixel ratio and the page zoom.
function layout() {
  const skin = $('skin');
  const skinW = skin.naturalWidth || 1024, skinH = skin.naturalHeight || 600;
  const canvas = $('display');
  const dpr = window.devicePixelRatio || 1;
  // The room beside the controls (which go below the instrument when even
  // the smallest scale does not fit beside them).
  const room = (document.documentElement.clientWidth - CONTROLS_ROOM) * dpr;
  const scale = Math.max(1, Math.floor(Math.min(room / skinW, (window.innerHeight - 24) * dpr / skinH)));
  const css = scale / dpr;
  $('stage').style.flexBasis = `${skinW * css}px`;
  const device = $('device');
  device.style.width = `${skinW * css}px`;
  device.style.height = `${skinH * css}px`;
  skin.style.width = `${skinW * css}px`;
  skin.style.height = `${skinH * css}px`;
  // The display sits in the middle of the skin picture.
  canvas.style.left = `${Math.floor((skinW - canvas.width) / 2) * css}px`;
  canvas.style.top = `${Math.floor((skinH - canvas.height) / 2) * css}px`;
  canvas.style.width = `${canvas.width * css}px`;
  canvas.style.height = `${canvas.height * css}px`;
  const overlay = $('overlay');
  overlay.style.right = canvas.style.left;
  overlay.style.top = canvas.style.top;
}

function watchPixelRatio() {
  const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  query.addEventListener('change', () => { layout(); watchPixelRatio(); }, { once: true });
}

// --- input ---------------------------------------------------------------

// The display pixel under the pointer, from the canvas's place on the page.
function displayPoint(e) {
  const canvas = $('display');
  const r = canvas.getBoundingClientRect();
  const x = Math.floor((e.clientX - r.left) * canvas.width / r.width);
  const y = Math.floor((e.clientY - r.top) * canvas.height / r.height);
  return [Math.min(Math.max(x, 0), canvas.width - 1), Math.min(Math.max(y, 0), canvas.height - 1)];
}

function watchPointer() {
  const canvas = $('display');
  canvas.addEventListener('pointerdown', (e) => {
    if (!emulator || stopped || pointerId !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    pointerId = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    canvas.focus();
    call('kit_web_touch_down', ...displayPoint(e));
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId === pointerId) call('kit_web_touch_move', ...displayPoint(e));
  });
  const up = (e) => {
    if (e.pointerId !== pointerId) return;
    pointerId = null;
    call('kit_web_touch_up');
  };
  canvas.addEventListener('pointerup', up);
  canvas.addEventListener('pointercancel', up);
}

const EDIT_KEYS = { Backspace: 0, Enter: 1, Escape: 2 };

function watchKeys() {
  document.addEventListener('keydown', (e) => {
    if (!emulator || stopped || e.ctrlKey || e.metaKey || e.altKey) return;
    if (e.target instanceof HTMLSelectElement || e.target instanceof HTMLInputElement ||
        e.target instanceof HTMLButtonElement) {
      return;
    }
    if (e.key === 'F6') {
      setPerf(!perf.on);
      e.preventDefault();
      return;
    }
    if (e.key in EDIT_KEYS) {
      // A held Backspace repeats; a held Enter or Escape acts once.
      if (!e.repeat || e.key === 'Backspace') call('kit_web_edit', EDIT_KEYS[e.key]);
      e.preventDefault();
      return;
    }
    // One character (a pair of UTF-16 units outside the basic plane).
    if ([...e.key].length !== 1) return;
    if (e.key >= '0' && e.key <= '9' && !e.repeat) call('kit_web_key', e.key.charCodeAt(0) - 48);
    for (let i = 0; i < e.key.length; ++i) call('kit_web_text', e.key.charCodeAt(i));
    e.preventDefault();
  });
}

// --- controls --------------------------------------------------------------

function watchControls(params) {
  const form = $('controls');
  for (const name of ['language', 'variant', 'screen']) {
    if (params.has(name)) form.elements[name].value = params.get(name);
  }
  form.addEventListener('submit', (e) => {
    e.preventDefault();
    const next = new URLSearchParams(params);
    for (const name of ['language', 'variant', 'screen']) next.set(name, form.elements[name].value);
    next.delete('clock');
    location.search = next.toString();
  });
  $('shot').addEventListener('click', () => {
    if (!emulator || stopped) return;
    const a = document.createElement('a');
    a.href = screenshot();
    a.download = `qrt9-${new Date().toISOString().replace(/[:.]/g, '-')}.png`;
    a.click();
  });
  $('perf').addEventListener('change', () => setPerf($('perf').checked));
}

// --- the simulated instrument's controls --------------------------------------

// A slider's value (in 1/scale of the unit, days for a date) as "set" reads it.
function sliderText(q, value) {
  if (q.name === 'calibration_due') return (value < 0 ? '' : '+') + value;
  if (q.scale === 1) return String(value);
  return (value / q.scale).toFixed(q.scale === 10 ? 1 : 2);
}

// One row per quantity of the program's table: a slider for a number in its
// range, a checkbox for a two-way choice, a list of the named choices. Each
// change runs the script command "set NAME VALUE", the path of --set.
function buildQuantityControls() {
  const box = $('quantities');
  const table = JSON.parse(emulator.UTF8ToString(call('qrt9_control_table')));
  for (const q of table) {
    const row = document.createElement('div');
    row.className = 'quantity';
    const label = document.createElement('label');
    label.textContent = q.unit ? `${q.name} (${q.unit})` : q.name;
    const shown = document.createElement('span');
    shown.textContent = '-';
    const apply = (text) => {
      run(`set ${q.name} ${text}`).then(() => {
        shown.textContent = q.unit && !q.choices.includes(text) ? `${text} ${q.unit}` : text;
      }, (e) => showMessage(e.message));
    };
    row.append(label);
    if (q.toggle) {
      const check = document.createElement('input');
      check.type = 'checkbox';
      check.name = q.name;
      check.addEventListener('change', () => apply(q.choices[check.checked ? 1 : 0]));
      row.append(check);
    }
    if (q.slider) {
      const slider = document.createElement('input');
      slider.type = 'range';
      slider.name = q.name;
      slider.min = q.slider[0];
      slider.max = q.slider[1];
      slider.value = q.slider[0] < 0 && q.slider[1] > 0 ? 0 : q.slider[0];
      slider.addEventListener('change', () => apply(sliderText(q, Number(slider.value))));
      row.append(slider);
    }
    if (!q.toggle && q.choices.length > 0) {
      const chooser = document.createElement('select');
      chooser.name = q.name + '_choice';
      chooser.append(new Option('-', ''), ...q.choices.map((c) => new Option(c, c)));
      chooser.addEventListener('change', () => { if (chooser.value) apply(chooser.value); });
      row.append(chooser);
    }
    row.append(shown);
    box.append(row);
  }
  box.hidden = false;
}

// --- the test interface ----------------------------------------------------

function screenshot() {
  const image = frameImage();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  canvas.getContext('2d').putImageData(image, 0, 0);
  return canvas.toDataURL('image/png');
}

function run(scriptText) {
  return new Promise((resolve, reject) => {
    if (!emulator || stopped) throw new Error('the emulator is not running');
    const error = withString(String(scriptText), (ptr) => emulator.UTF8ToString(call('kit_web_run', ptr)));
    upload();
    if (error) {
      const e = new Error('script line ' + error);
      e.qrt9Handled = true;
      reject(e);
    } else {
      resolve();
    }
  });
}

// For the page's benchmark: the milliseconds of one full redraw of the
// display (the whole display invalidated and drawn, no tick), over `n`.
function redrawTime(n) {
  if (!emulator || stopped) throw new Error('the emulator is not running');
  return call('kit_web_full_redraw_ms', n);
}

// The application ticks run so far.
function ticks() {
  if (!emulator || stopped) throw new Error('the emulator is not running');
  return call('kit_web_ticks');
}

function tree() {
  if (!emulator || stopped) throw new Error('the emulator is not running');
  return emulator.UTF8ToString(call('kit_web_tree'));
}

// --- start -----------------------------------------------------------------

function startPage() {
  let markReady, markFailed;
  const ready = new Promise((resolve, reject) => { markReady = resolve; markFailed = reject; });
  ready.catch(() => {});
  window.qrt9 = { ready, run, test: runTest, tree, screenshot, ticks, redrawTime, firstFrameMs: null };
  const params = new URLSearchParams(location.search);
  if (params.has('test') && !params.has('started')) {  // testing.js: the test's start options first
    openTestAddress(params).catch((e) => { showMessage(e.message); markFailed(e); });
    return;
  }
  paused = params.get('paused') === '1';
  watchControls(params);
  layout();
  $('skin').addEventListener('load', layout);
  window.addEventListener('resize', layout);
  watchPixelRatio();
  if (typeof createScreenEmulator !== 'function') {
    markFailed(new Error('screen-emulator.js is missing'));
    return;
  }
  let args;
  try {
    args = startArguments(params);
  } catch (e) {
    showMessage(e.message);
    markFailed(e);
    return;
  }
  const log = [];
  createScreenEmulator({
    print: (line) => console.log(line),
    printErr: (line) => { log.push(line); console.warn(line); },
    onAbort: (what) => showError([...log, String(what)].join('\n')),
  }).then((module) => {
    emulator = module;
    const error = withString(args.join('\n'), (ptr) => emulator.UTF8ToString(call('qrt9_start', ptr)));
    if (error) {
      emulator = null;
      const message = 'Wrong start option in the address: ' + addressMessage(error);
      showMessage(message);
      markFailed(new Error(message));
      return;
    }
    upload();
    buildQuantityControls();
    window.qrt9.firstFrameMs = performance.now();
    watchPointer();
    watchKeys();
    schedule();
    markReady();
    if (params.has('test')) runTestOfAddress(params);
  }, (e) => {
    showError(e && e.stack ? e.stack : e);
    markFailed(e);
  });
}
