// The page of screen-emulator's browser edition: starts the program with the
// options of its address and the memory the browser kept, runs its ticks,
// and joins the page's parts: the display and its input (display.js), the
// pace (ticker.js), the controls (controls.js), the session and its links
// (session.js), recording (recording.js), the messages (messages.js) and
// what automated checks call (automation.js).
import { automation } from './automation.js';
import { Controls } from './controls.js';
import { Display } from './display.js';
import { Emulator } from './emulator.js';
import { showFailure, showMessage } from './messages.js';
import { download, Recorder, stamp } from './recording.js';
import { addressOptions, linkMemory, optionWords, pageMessage, Session } from './session.js';
import { openTestAddress, runTestOfAddress } from './testing.js';
import { Ticker } from './ticker.js';

// How often the controls and the address follow the instrument, and how
// often its memory is kept (milliseconds of real time).
const FOLLOW_MS = 250;
const KEEP_MS = 1000;
const KNOWN = 'screen, language, variant, clock, set and diagnostics';

const page = {
  emulator: null,  // the running instance
  failed: false,
  options: { set: new Map() },  // the start options in force, all valid
  startValues: {},              // the quantities as the instance started
  lastFollow: 0,
  lastKeep: 0,
  perf: { on: false, frames: 0, renderMs: 0, drawn: 0, since: 0 },
};
const session = new Session();
const recorder = new Recorder();
let markReady, markFailed;
const ready = new Promise((resolve, reject) => { markReady = resolve; markFailed = reject; });
ready.catch(() => {});

function fail(text) {
  if (page.failed) return;
  page.failed = true;
  page.emulator = null;
  ticker.stop();
  showFailure(text);
  markFailed(new Error(String(text)));
}

window.addEventListener('error', (e) => fail(e.error && e.error.stack ? e.error.stack : e.message));
window.addEventListener('unhandledrejection', (e) => {
  if (e.reason && e.reason.qrt9Handled) return;
  fail(e.reason && e.reason.stack ? e.reason.stack : e.reason);
});

const running = () => (page.failed ? null : page.emulator);

const display = new Display(running, {
  F4: () => toggleRecording(),
  F6: () => setPerf(!page.perf.on),
  F9: () => setPaused(!ticker.paused),
  F10: () => { if (ticker.paused && running()) runFrames(1); },
}, () => ticker.stir());

const ticker = new Ticker((n) => runFrames(n));

// Runs n ticks and shows them; true when they drew anything.
function runFrames(n) {
  const e = running();
  if (!e) return false;
  if (page.perf.on) {
    for (let i = 0; i < n; ++i) {
      e.frames(1);
      page.perf.renderMs += e.renderMs();
      page.perf.drawn += e.drawnArea();
    }
    page.perf.frames += n;
    showPerf();
  } else {
    e.frames(n);
  }
  const drawn = afterFrames(e);
  recorder.step();
  return drawn;
}

// After the program ran: the display, and now and then the controls, the
// address and the kept memory.
function afterFrames(e, now = performance.now()) {
  const drawn = display.upload(e);
  if (now - page.lastFollow >= FOLLOW_MS) follow(e, now);
  return drawn;
}

function follow(e, now = performance.now()) {
  page.lastFollow = now;
  controls.follow(e);
  if (!page.testing) session.follow(addressState(e));
  if (now - page.lastKeep >= KEEP_MS) keep(e, now);
}

function keep(e, now = performance.now()) {
  page.lastKeep = now;
  try {
    session.keep(e.memory());
  } catch (err) {
    showMessage(err.message);
  }
}

// What the address shows: the page as it is now.
function addressState(e) {
  const o = page.options;
  return { screen: e.screen() || o.screen, language: e.language(), variant: e.variant(),
           diagnostics: o.diagnostics, clock: o.addressClock, set: [...o.set], paused: o.paused };
}

// --- the performance overlay, pause -----------------------------------------

function showPerf() {
  const p = page.perf, now = performance.now();
  if (now - p.since < 1000) return;
  const frames = Math.max(p.frames, 1);
  document.getElementById('overlay').textContent =
    `${(p.frames * 1000 / (now - p.since)).toFixed(0)} ticks/s  render ${(p.renderMs / frames).toFixed(2)} ms  ` +
    `redrawn ${(p.drawn / frames / (1024 * 600) * 100).toFixed(1)} % a tick`;
  Object.assign(p, { frames: 0, renderMs: 0, drawn: 0, since: now });
}

function setPerf(on) {
  Object.assign(page.perf, { on, frames: 0, renderMs: 0, drawn: 0, since: performance.now() });
  document.getElementById('perf').checked = on;
  const overlay = document.getElementById('overlay');
  overlay.textContent = 'measuring...';
  overlay.hidden = !on;
}

function setPaused(paused) {
  ticker.setPaused(paused);
  document.getElementById('pause').textContent = paused ? 'Go on (F9)' : 'Pause (F9)';
  document.getElementById('paused-mark').hidden = !paused;
}

// --- starting and restarting --------------------------------------------------

// The command-line words of the options in force.
function startWords(o) {
  const words = [];
  for (const name of ['screen', 'language', 'variant', 'clock']) {
    if (o[name] !== undefined) words.push(...optionWords(name, o[name]));
  }
  if (o.diagnostics) words.push('--diagnostics');
  for (const [name, text] of o.set) words.push('--set', `${name}=${text}`);
  return words;
}

// The address's options, each checked alone: a wrong one is reported and
// left out, so the instrument starts with its default for that value.
function checkedOptions(e, a) {
  const o = { set: new Map(), paused: a.paused === '1' };
  for (const name of a.unknown) {
    showMessage(`The address has an unknown start option '${name}' (left out): ${KNOWN} are known.`);
  }
  for (const name of ['screen', 'language', 'variant', 'clock']) {
    if (a[name] === undefined) continue;
    const error = e.checkOptions(optionWords(name, a[name]));
    if (error) showMessage(`Wrong value in the address: ${pageMessage(error)}; the instrument starts with its default ${name}.`);
    else o[name] = a[name];
  }
  if (a.diagnostics !== undefined) {
    if (a.diagnostics === '1' || a.diagnostics === '0') o.diagnostics = a.diagnostics === '1';
    else showMessage(`Wrong value in the address: diagnostics=1 turns diagnostics mode on, not '${a.diagnostics}'.`);
  }
  for (const [name, text] of a.set) {
    const error = e.checkOptions(optionWords('set', [name, text]));
    if (error) {
      showMessage(`Wrong value in the address: set=${name}=${text}: ${pageMessage(error).replace(/^set=: /, '')}; ` +
                  'it is left out.');
    } else {
      o.set.set(name, text);
    }
  }
  o.addressClock = o.clock;
  return o;
}

// Starts instance `e` with the options in force and `memory`; shows it.
function launch(e, memory) {
  const error = e.start(startWords(page.options), memory);
  if (error) return error;
  page.emulator = e;
  page.startValues = e.quantities();
  display.uploadAll(e);
  controls.build(e.controlTable());
  controls.refresh(e);
  controls.showStartScreen(page.options.screen || 'splash');
  follow(e);
  ticker.stir();
  return '';
}

// A new instance that keeps the instrument's memory (or starts afresh), on
// `changes.screen` and `changes.variant` when given; the device clock goes on.
async function restart(changes = {}, memory = undefined) {
  const old = running();
  if (!old) return;
  if (recorder.script) finishRecording(old);
  const kept = memory !== undefined ? memory : old.memory();
  const clock = Date.parse(old.quantities().clock + 'Z') / 1000;
  const o = page.options;
  if (changes.screen) o.screen = changes.screen;
  if (changes.variant) o.variant = changes.variant;
  o.language = old.language();
  if (Number.isFinite(clock)) o.clock = String(clock);
  page.emulator = null;
  const e = await Emulator.create(fail);
  const error = launch(e, kept);
  if (error) {
    showMessage(pageMessage(error));
    page.emulator = old;  // the old one goes on
    return;
  }
  if (memory !== undefined) keep(e);
}

// --- the controls' actions ------------------------------------------------------

function quantitySet(name, text) {
  const e = running();
  if (!e) return;
  const line = `set ${name} ${text}`;
  const error = e.run(line);
  if (error) {
    showMessage(pageMessage(error.replace(/^\d+: /, '')));
    controls.refresh(e);
    return;
  }
  if (recorder.script) e.recordCommand(line);
  ticker.stir();
  if (name !== 'clock') page.options.set.set(name, text);
  afterFrames(e);
  follow(e);
}

function setLanguage(code) {
  const e = running();
  if (!e) return;
  const error = e.setLanguage(code);
  ticker.stir();
  if (error) showMessage(pageMessage(error));
  page.options.language = code;
  follow(e);
}

const controls = new Controls({ setLanguage, restart, quantitySet });

// A link that opens the same state: the address, the start clock of this
// run, the device clock now and the quantities that moved since the start.
function link(withResults) {
  const e = running();
  if (!e) return Promise.reject(new Error('the emulator is not running'));
  const state = addressState(e);
  const now = e.quantities();
  const set = new Map(state.set);
  for (const [name, value] of Object.entries(now)) {
    if (name !== 'clock' && !set.has(name) && value !== page.startValues[name]) set.set(name, value);
  }
  const startClock = /--clock (-?\d+)/.exec(e.replayOptions());
  if (startClock) state.clock = startClock[1];
  set.delete('clock');
  set.set('clock', now.clock);
  state.set = [...set];
  state.paused = false;
  return Session.link(state, withResults ? e.memory() : null);
}

async function copyLink(withResults) {
  const url = await link(withResults);
  try {
    await navigator.clipboard.writeText(url);
    showMessage(withResults ? 'The link with the results is copied.' : 'The link is copied.');
  } catch {
    window.prompt('Copy the link:', url);
  }
}

function finishRecording(e) {
  const r = recorder.stopScript(e);
  download(`${r.name}.txt`, r.script, 'text/plain');
  if (r.memory) download(`${r.name}.state`, r.memory, 'text/plain');
  document.getElementById('record').textContent = 'Record (F4)';
  return r;
}

// Record starts the instrument again with its memory, so that the script
// replays from the start of a run with the memory it began with.
async function startRecording() {
  const old = running();
  if (!old) return;
  const memory = old.memory();
  await restart({}, memory);
  recorder.startScript(running(), memory);
  document.getElementById('record').textContent = 'Stop recording (F4)';
}

function toggleRecording() {
  if (recorder.script) return finishRecording(running());
  return startRecording();
}

function readFile(input) {
  return new Promise((resolve) => {
    input.onchange = () => {
      const file = input.files[0];
      input.value = '';
      if (file) file.text().then((text) => resolve({ name: file.name, text }));
    };
    input.click();
  });
}

function watchButtons() {
  const on = (id, f) => document.getElementById(id).addEventListener('click', f);
  on('shot', () => { if (running()) download(`qrt9-${stamp()}.png`, display.screenshot(running())); });
  on('record', () => toggleRecording());
  on('pause', () => setPaused(!ticker.paused));
  document.getElementById('perf').addEventListener('change', (e) => setPerf(e.target.checked));
  on('run-script', async () => {
    const { name, text } = await readFile(document.getElementById('script-file'));
    recorder.play(text, (line) => {
      const e = running();
      if (!e) return 'the emulator is not running';
      const error = e.run(line);
      afterFrames(e);
      return error;
    }, () => (running() ? running().ticks() : 0)).then(() => showMessage(`${name} has run to its end.`),
                                                      (err) => showMessage(`${name}: ${err.message}`));
  });
  on('video', async (ev) => {
    try {
      if (recorder.video) {
        const v = await recorder.stopVideo();
        download(v.name, v.blob, 'video/webm');
        ev.target.textContent = 'Record video';
      } else {
        recorder.startVideo(display.canvas);
        ev.target.textContent = 'Stop video';
      }
    } catch (err) {
      showMessage(err.message);
    }
  });
  on('reset', () => {
    session.forget();
    restart({}, '').then(() => showMessage('The instrument starts afresh: its memory is cleared.'));
  });
  on('download-state', () => { if (running()) download(`qrt9-${stamp()}.state`, running().memory(), 'text/plain'); });
  on('load-state', async () => {
    const { name, text } = await readFile(document.getElementById('state-file'));
    const e = running();
    if (!e) return;
    const error = e.checkMemory(text);
    if (error) {
      showMessage(`${name} cannot be loaded: ${error}; the instrument goes on as it was.`);
      return;
    }
    session.blocked = false;
    await restart({}, text);
  });
  on('copy-link', () => copyLink(false));
  on('copy-link-results', () => copyLink(true));
  on('drawer', () => {
    document.body.classList.toggle('drawer-closed');
    document.getElementById('drawer').setAttribute('aria-expanded',
                                                   String(!document.body.classList.contains('drawer-closed')));
    display.layout();
  });
  // Kept when the page goes away or out of sight (a phone may end a hidden page without pagehide).
  window.addEventListener('pagehide', () => { if (running()) keep(running()); });
  document.addEventListener('visibilitychange', () => { if (document.hidden && running()) keep(running()); });
}

async function startPage() {
  watchButtons();
  window.qrt9 = automation({
    ready, running, display, ticker, afterFrames, follow, restart, link,
    record: { start: startRecording, stop: () => recorder.stopScript(running()) },
    firstFrameMs: null,
  });
  const a = addressOptions(location.search);
  if (a.test !== undefined && a.started !== '1') {  // the test's start options first
    openTestAddress(a.test).catch((err) => fail(err.message));
    return;
  }
  // A test runs on a fresh instrument and keeps nothing in this browser.
  page.testing = a.test !== undefined;
  session.blocked = page.testing;
  let e;
  try {
    e = await Emulator.create(fail);
  } catch (err) {
    fail(err && err.stack ? err.stack : String(err));
    return;
  }
  document.getElementById('version').textContent = `version ${e.version()}`;
  page.options = checkedOptions(e, a);
  // The memory: a link's (which replaces the kept one, set aside) or the kept one.
  let memory = '';
  let fromLink = null;
  try {
    fromLink = page.testing ? null : await linkMemory(location.hash);
  } catch {
    showMessage('The results in the link cannot be read: the instrument starts with the memory this browser kept.');
  }
  if (fromLink !== null) {
    const error = e.checkMemory(fromLink);
    if (error) {
      showMessage(`The results in the link cannot be read (${error}): the instrument starts with the memory this browser kept.`);
    } else {
      session.setAside();
      memory = fromLink;
    }
  }
  const stored = page.testing ? null : session.stored();
  if (!memory && stored) {
    const error = e.checkMemory(stored);
    if (error) {
      session.blocked = true;
      showMessage(`The instrument's memory kept in this browser cannot be read (${error}): the instrument starts ` +
                  'afresh and the kept memory stays as it is until Reset instrument.');
    } else {
      memory = stored;
    }
  }
  const error = launch(e, memory);
  if (error) {
    fail(pageMessage(error));
    return;
  }
  if (fromLink !== null && memory === fromLink) keep(e);
  window.qrt9.firstFrameMs = performance.now();
  setPaused(page.options.paused);
  ticker.start();
  markReady();
  if (page.testing) runTestOfAddress(a.test, running, afterFrames);
}

startPage();
