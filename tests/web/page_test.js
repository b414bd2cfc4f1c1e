// The browser edition in headless Chromium, held to the Linux build: the
// same start options and script give the same widget tree and the same
// pixels; a real pointer click and typed keys reach the instrument; the page
// shows the instrument and its controls in one view at any size, its
// controls show the instrument's values, its memory survives a reload, its
// links and recordings give the same tree elsewhere, a wrong address value
// still starts the instrument, and its site folder holds the site alone.
// Environment: QRT9_WEB_DIR (build-web/site/), QRT9_EMULATOR (the native
// screen-emulator). Exits 77 (skipped) when the page is not built.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Browser } = require('./Browser.js');
const { serve } = require('../../web/serve.js');

const webDir = process.env.QRT9_WEB_DIR;
const emulator = process.env.QRT9_EMULATOR;
const CLOCK = '1797413400';

if (!webDir || !fs.existsSync(path.join(webDir, 'screen-emulator.wasm'))) {
  console.log(`the browser edition is not built in ${webDir}: make web builds it`);
  process.exit(77);
}

// The native run: the tree dump and the screenshot (a data URL).
// `files` are written beside the script first ({name: text}).
function nativeRun(options, script, files = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qrt9-native-'));
  try {
    fs.writeFileSync(path.join(dir, 'script.txt'), script);
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
    const tree = execFileSync(emulator, ['--headless', '--clock', CLOCK, ...options, '--script', 'script.txt',
                                         '--screenshot', 'shot.png', '--dump-tree'], { cwd: dir, encoding: 'utf8' });
    const png = fs.readFileSync(path.join(dir, 'shot.png'));
    return { tree, shot: 'data:image/png;base64,' + png.toString('base64') };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The address's start options as the command line's.
function commandLine(query) {
  return [...new URLSearchParams(query)].flatMap(([k, v]) => ['--' + k, v]);
}

let browser, server, page;

test.before(async () => {
  server = await serve(webDir);
  browser = await Browser.launch();
  page = await browser.newPage();
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Opens the page with `query` and waits until the emulator runs. Paused: the
// page runs no frames of its own, so that what happens is the script's.
// The browser's kept memory of the instrument is cleared first (`keep`
// leaves it).
async function open(query, { paused = true, scale = 1, keep = false, width = 1500, height = 1000 } = {}) {
  if (!keep) await forget();
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: false });
  await page.goto(`${server.url}index.html?${query}&clock=${CLOCK}${paused ? '&paused=1' : ''}`);
  await page.evaluate('qrt9.ready');
}

// Leaving a page keeps its memory: leave it for a document of the same
// origin that keeps none (the favicon), and clear the storage from there.
async function forget() {
  await page.goto(`${server.url}favicon.svg`);
  await page.evaluate('localStorage.clear()');
}

// Pixels of two PNG data URLs that differ, decoded by the browser.
function differingPixels(a, b) {
  return page.evaluate(`(async () => {
    const pixels = async (url) => {
      const img = new Image();
      img.src = url;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, data: ctx.getImageData(0, 0, img.width, img.height).data };
    };
    const a = await pixels(${JSON.stringify(a)}), b = await pixels(${JSON.stringify(b)});
    if (a.w !== b.w || a.h !== b.h) return 'size ' + a.w + 'x' + a.h + ' vs ' + b.w + 'x' + b.h;
    let n = 0, first = '';
    for (let i = 0; i < a.data.length; i += 4) {
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) {
        if (!n) first = ' first at ' + (i / 4 % a.w) + ',' + Math.floor(i / 4 / a.w);
        ++n;
      }
    }
    return n ? n + ' pixels' + first : '';
  })()`);
}

const sameAsLinux = [
  { name: 'splash', query: 'screen=splash', script: 'wait 3\n' },
  { name: 'main after a finished test, of a dirty fluid', query: 'screen=main&set=battery=6',
    script: 'set fluid dirty\nwait 5\ntap 803 570\nwait 105\n' },
  { name: 'settings in German', query: 'screen=settings&language=de', script: 'wait 5\n' },
  { name: 'the keyboard in Russian', query: 'screen=main&language=ru', script: 'wait 5\ntap 100 19\nwait 2\n' },
  { name: 'the language chooser in Chinese', query: 'screen=settings&language=cn', script: 'wait 10\ntap 570 450\nwait 2\n' },
  { name: 'the format chooser in Russian', query: 'screen=main&language=ru', script: 'wait 5\ntap 100 58\nwait 2\n' },
];

test('the page gives the Linux build\'s tree and pixels', async (t) => {
  for (const c of sameAsLinux) {
    await t.test(c.name, async () => {
      await open(c.query);
      await page.evaluate(`qrt9.run(${JSON.stringify(c.script)})`);
      const tree = await page.evaluate('qrt9.tree()');
      const shot = await page.evaluate('qrt9.screenshot()');
      const native = nativeRun(commandLine(c.query), c.script);
      assert.ok(native.tree.length > 0, 'the native build dumped no tree');
      assert.strictEqual(tree, native.tree);
      assert.strictEqual(await differingPixels(shot, native.shot), '');
    });
  }
});

// The place of display pixel (x, y) on the page, in CSS pixels.
async function pagePoint(x, y) {
  return page.evaluate(`(() => {
    const c = document.getElementById('display'), r = c.getBoundingClientRect();
    return { x: r.left + (${x} + 0.5) * r.width / c.width, y: r.top + (${y} + 0.5) * r.height / c.height };
  })()`);
}

test('a pointer click on the Start button starts a test, at any pixel ratio', async (t) => {
  // The page is paused: a click's press and release reach the program
  // together in the first frame of the next run, as "press X Y; release".
  const native = nativeRun(['--screen', 'main'], 'wait 5\npress 803 570; release\nwait 19\n');
  assert.match(native.tree, /"name":"startButton"[^\n]*"text":"Sampling\.\.\."/);
  for (const scale of [1, 1.5, 2]) {
    await t.test(`device pixel ratio ${scale}`, async () => {
      await open('screen=main', { scale });
      await page.evaluate('qrt9.run("wait 5")');
      const before = await page.evaluate('qrt9.tree()');
      const p = await pagePoint(803, 570);
      await page.click(p.x, p.y);
      await page.evaluate('qrt9.run("wait 20")');
      const after = await page.evaluate('qrt9.tree()');
      assert.notStrictEqual(after, before);
      assert.strictEqual(after, native.tree);
    });
  }
});

test('typed keys reach the on-screen keyboard, Cyrillic too', async () => {
  await open('screen=main&language=ru');
  await page.evaluate('qrt9.run("wait 5\\ntap 100 19\\nwait 2")');
  for (const ch of ['Ж', 'z', '7']) await page.type(ch);
  await page.evaluate('qrt9.run("wait 2")');
  const units = ['Ж', 'z', '7'].map((ch) => `text ${ch.charCodeAt(0)}`);
  // The digit key also sends its key code, as in the desktop window.
  const native = nativeRun(['--screen', 'main', '--language', 'ru'],
                           `wait 5\ntap 100 19\nwait 2\n${units[0]}; ${units[1]}; key 7; ${units[2]}\nwait 1\n`);
  assert.strictEqual(await page.evaluate('qrt9.tree()'), native.tree);
  assert.match(native.tree, /Жz7/);
});

test('a wrong value in the address is shown in the bar, and the instrument starts with the default', async (t) => {
  const cases = [
    { query: 'language=xx&screen=main', message: /language= needs one of en, it, fr, de, cn, pt, es or ru, not 'xx'/,
      native: ['--screen', 'main'] },
    { query: 'screen=nope', message: /screen= needs one of splash/, native: [] },
    { query: 'zoom=2&screen=settings', message: /unknown start option 'zoom'/, native: ['--screen', 'settings'] },
    { query: 'set=battery=300&screen=main', message: /battery/, native: ['--screen', 'main'] },
    { query: 'set=nonsense=1&screen=main', message: /the controls under "The simulated instrument" list them/,
      native: ['--screen', 'main'] },
  ];
  for (const c of cases) {
    await t.test(c.query, async () => {
      await open(c.query);
      const shown = await page.evaluate('qrt9.messages().join("\\n")');
      assert.match(shown, c.message);
      assert.doesNotMatch(shown, /--help|--[a-z]/);
      // The bar covers nothing: the display starts below it.
      const covers = await page.evaluate(`(() => {
        const m = document.getElementById('messages').getBoundingClientRect();
        const d = document.getElementById('display').getBoundingClientRect();
        const c = document.getElementById('controls').getBoundingClientRect();
        return m.bottom > d.top || m.bottom > c.top;
      })()`);
      assert.strictEqual(covers, false);
      await page.evaluate('qrt9.run("wait 2")');
      assert.strictEqual(await page.evaluate('qrt9.tree()'), nativeRun(c.native, 'wait 2\n').tree);
    });
  }
  await t.test('a repeated parameter: the last one wins, on the page and in the instrument', async () => {
    await open('screen=settings&screen=main');
    assert.strictEqual(await page.evaluate('document.querySelector("#instrument [name=screen]").value'), 'main');
    await page.evaluate('qrt9.run("wait 2")');
    assert.strictEqual(await page.evaluate('qrt9.tree()'),
                       nativeRun(['--screen', 'settings', '--screen', 'main'], 'wait 2\n').tree);
  });
});

// What the page's controls show, row by row, as the value text of "set"
// (a control that cannot show the value gives null).
function shownByControls() {
  return page.evaluate(`(() => {
    const shown = {};
    for (const row of document.querySelectorAll('#quantities .quantity')) {
      const name = row.querySelector('input, select').name.replace(/_choice$/, '');
      const list = row.querySelector('select');
      const sw = row.querySelector('input[role=switch]');
      const number = row.querySelector('input[type=number]:not([name$=_days])');
      const date = row.querySelector('input[type=date], input[type=datetime-local]');
      if (sw) shown[name] = row.querySelector('.switch-text').textContent + (sw.checked ? ':on' : ':off');
      else if (list && list.value) shown[name] = list.value;
      else if (number) shown[name] = number.value;
      else if (date) shown[name] = date.value.length === 16 ? date.value + ':00' : date.value || null;
      else shown[name] = null;
    }
    return shown;
  })()`);
}

// The instrument's values as the controls should show them.
async function expectedByControls() {
  const [values, table] = await page.evaluate('[qrt9.quantities(), ' +
    'qrt9.controlTable()]');
  const expected = {};
  for (const [name, v] of Object.entries(values)) {
    const q = table.find((x) => x.name === name);
    if (q.toggle) expected[name] = v + (v === q.choices[1] ? ':on' : ':off');
    else if (q.choices.includes(v)) expected[name] = v;
    else if (q.form === 'number') expected[name] = Number(v).toFixed(Math.round(Math.log10(q.scale)));
    else if (q.form === 'time') expected[name] = v.slice(0, 16) + ':00';  // the clock's control shows the minute
    else expected[name] = v;
  }
  return expected;
}

test('the controls show the instrument\'s values: at load, after ?set= and after ten seconds of running', async (t) => {
  await t.test('at load', async () => {
    await open('screen=main');
    assert.deepStrictEqual(await shownByControls(), await expectedByControls());
  });
  await t.test('after ?set=', async () => {
    await open('screen=main&set=battery=37&set=charging=on&set=fluid=dirty&set=temperature=21.5&set=calibration_due=2027-02-01');
    const shown = await shownByControls();
    assert.strictEqual(shown.battery, '37');
    assert.strictEqual(shown.charging, 'on:on');
    assert.strictEqual(shown.temperature, '21.50');
    assert.strictEqual(shown.calibration_due, '2027-02-01');
    assert.deepStrictEqual(shown, await expectedByControls());
  });
  await t.test('after ten seconds of running, the battery running down and the clock going on', async () => {
    await open('screen=main&set=time_factor=60&set=battery=50&set=clock=2026-12-16T09:29:55', { paused: false });
    const before = await page.evaluate('qrt9.quantities()');
    await new Promise((r) => setTimeout(r, 10000));
    const after = await page.evaluate('qrt9.quantities()');
    assert.notStrictEqual(after.clock.slice(0, 16), before.clock.slice(0, 16));
    assert.ok(Number(after.battery) < Number(before.battery), `the battery stayed at ${after.battery} %`);
    // The page follows four times a second: wait for one more round.
    await new Promise((r) => setTimeout(r, 300));
    assert.deepStrictEqual(await shownByControls(), await expectedByControls());
  });
});

// The page's controls of the simulated instrument, built from the program's
// table, set it through the script's "set": the same tree as the Linux build
// given the same set commands.
test('the page\'s controls set the simulated instrument as the set command does', async () => {
  await open('screen=main');
  await page.evaluate(`(() => {
    const change = (e) => e.dispatchEvent(new Event('change'));
    const t = document.querySelector('#quantities input[type=number][name=temperature_number]');
    t.value = '150';
    change(t);
    const c = document.querySelector('#quantities input[role=switch][name=charging]');
    c.checked = true;
    change(c);
    const f = document.querySelector('#quantities select[name=fluid_choice]');
    f.value = 'dirty';
    change(f);
  })()`);
  await page.evaluate('qrt9.run("wait 5")');
  const native = nativeRun(['--screen', 'main'], 'set temperature 150.00\nset charging on\nset fluid dirty\nwait 5\n');
  assert.strictEqual(await page.evaluate('qrt9.tree()'), native.tree);
  assert.match(native.tree, /150 ºC/);
  // The address follows the quantities set.
  assert.match(await page.evaluate('location.search'), /set=temperature=150\.00&set=charging=on&set=fluid=dirty/);
});

test('the language applies at once, as the instrument\'s own chooser does', async () => {
  await open('screen=settings');
  await page.evaluate('qrt9.run("wait 5")');
  await page.evaluate(`(() => {
    const l = document.querySelector('#instrument [name=language]');
    l.value = 'de';
    l.dispatchEvent(new Event('change'));
  })()`);
  await page.evaluate('qrt9.run("wait 5")');
  const texts = (tree) => tree.split('\n').filter(Boolean).map((l) => JSON.parse(l).text).filter(Boolean).join('|');
  const german = nativeRun(['--screen', 'settings', '--language', 'de'], 'wait 10\n').tree;
  assert.strictEqual(texts(await page.evaluate('qrt9.tree()')), texts(german));
  assert.match(await page.evaluate('location.search'), /language=de/);
});

// A finished test on the main screen, stopped before the next one of the
// continuous test type: the instrument's memory has one result more.
const FINISH_A_TEST = 'wait 5\ntap 803 570\nwait 105\ntap 803 570\nwait 20\n';

test('the instrument\'s memory survives a reload, a restart on another screen, and is reset on request', async () => {
  await open('screen=main');
  await page.evaluate(`qrt9.run(${JSON.stringify(FINISH_A_TEST)})`);
  const memory = await page.evaluate('qrt9.memory()');
  const tree = await page.evaluate('qrt9.tree()');
  const loaded = page.browser.waitFor('Page.loadEventFired', page.sessionId);
  await page.send('Page.reload');
  await loaded;
  await page.evaluate('qrt9.ready');
  assert.strictEqual(await page.evaluate('qrt9.memory()'), memory);
  const rows = (t) => t.split('\n').filter((l) => /"name":"history/.test(l)).join('\n');
  assert.ok(rows(tree).length > 0);
  assert.strictEqual(rows(await page.evaluate('qrt9.tree()')), rows(tree));

  await page.evaluate(`(() => {
    const s = document.querySelector('#instrument [name=screen]');
    s.value = 'settings';
    s.dispatchEvent(new Event('change'));
  })()`);
  await page.evaluate('new Promise((r) => { const poll = () => (qrt9.ticks() > 0 && location.search.includes("screen=settings") ? r() : setTimeout(poll, 20)); poll(); })');
  assert.strictEqual(await page.evaluate('qrt9.memory()'), memory);

  await page.evaluate('document.getElementById("reset").click()');
  await page.evaluate('new Promise((r) => { const poll = () => (qrt9.messages().some((m) => /afresh/.test(m)) ? r() : setTimeout(poll, 20)); poll(); })');
  assert.notStrictEqual(await page.evaluate('qrt9.memory()'), memory);
});

// The page's file buttons with the browser's download and file chooser
// replaced: clicking `id` gives the downloads' names and texts, or takes
// `file` as the chosen file.
function clickFileButton(id, file = null) {
  return page.evaluate(`(async () => {
    const got = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () { got.push(fetch(this.href).then((r) => r.text()).then((t) => [this.download, t])); };
    const file = ${JSON.stringify(file)};
    for (const input of document.querySelectorAll('input[type=file]')) {
      input.click = () => {
        const dt = new DataTransfer();
        dt.items.add(new File([file.text], file.name));
        input.files = dt.files;
        input.onchange();
      };
    }
    document.getElementById(${JSON.stringify(id)}).click();
    await new Promise((r) => setTimeout(r, 200));
    HTMLAnchorElement.prototype.click = click;
    return Promise.all(got);
  })()`);
}

test('Download state gives a --state file that the Linux build loads; Load state takes one back', async () => {
  await open('screen=main');
  await page.evaluate(`qrt9.run(${JSON.stringify(FINISH_A_TEST)})`);
  const [[name, memory]] = await clickFileButton('download-state');
  assert.match(name, /^qrt9-\d{8}-\d{6}\.state$/);
  assert.strictEqual(memory, await page.evaluate('qrt9.memory()'));

  // A file that is not a state file: said in the bar, nothing lost.
  await clickFileButton('load-state', { name: 'notes.txt', text: 'shopping list' });
  assert.match(await page.evaluate('qrt9.messages().join("\\n")'), /notes\.txt cannot be loaded/);
  assert.strictEqual(await page.evaluate('qrt9.memory()'), memory);

  await open('screen=main');
  assert.notStrictEqual(await page.evaluate('qrt9.memory()'), memory);
  await clickFileButton('load-state', { name, text: memory });
  await page.evaluate(`new Promise((r) => { const poll = () => { try { if (qrt9.memory() === ${JSON.stringify(memory)}) return r(); } catch {} setTimeout(poll, 20); }; poll(); })`);
  const clock = Date.parse(await page.evaluate('qrt9.quantities().clock') + 'Z') / 1000;
  const native = nativeRun(['--screen', 'main', '--state', 'kept.state', '--clock', String(clock)], '', { 'kept.state': memory });
  assert.strictEqual(await page.evaluate('qrt9.tree()'), native.tree);
});

test('a kept memory that cannot be read is reported, the page starts afresh and keeps it until a reset', async () => {
  await forget();
  await page.evaluate('localStorage.setItem("qrt9.memory", "not the memory of an instrument")');
  await open('screen=main', { keep: true });
  assert.match(await page.evaluate('qrt9.messages().join("\\n")'), /cannot be read/);
  await page.evaluate(`qrt9.run(${JSON.stringify(FINISH_A_TEST)})`);
  await page.evaluate('window.dispatchEvent(new Event("pagehide"))');
  assert.strictEqual(await page.evaluate('localStorage.getItem("qrt9.memory")'), 'not the memory of an instrument');
});

test('a copied link opened in a fresh page gives the same tree, with the results too', async (t) => {
  for (const withResults of [false, true]) {
    await t.test(withResults ? 'Copy link with results' : 'Copy link', async () => {
      await open('screen=main&set=battery=64');
      await page.evaluate(`qrt9.run(${JSON.stringify(withResults ? FINISH_A_TEST : 'wait 120\n')})`);
      const tree = await page.evaluate('qrt9.tree()');
      const link = await page.evaluate(`qrt9.link(${withResults})`);
      if (withResults) assert.match(link, /#memory=/);
      await forget();
      const url = new URL(link);
      url.searchParams.set('paused', '1');
      await page.goto(url.href);
      await page.evaluate('qrt9.ready');
      assert.strictEqual(await page.evaluate('qrt9.tree()'), tree);
    });
  }
});

test('a session recorded on the page replays headless on Linux to the same tree', async () => {
  await open('screen=main');
  await page.evaluate('qrt9.run("wait 10")');
  await page.evaluate('qrt9.record.start()');
  const p = await pagePoint(803, 570);
  await page.click(p.x, p.y);
  await page.evaluate('qrt9.run("wait 30")');
  await page.type('5');
  await page.evaluate('qrt9.run("wait 7")');
  const r = await page.evaluate('qrt9.record.stop()');
  const command = /^#   screen-emulator --headless (.*) --script (\S+)$/m.exec(r.script);
  assert.ok(command, r.script);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qrt9-replay-'));
  try {
    fs.writeFileSync(path.join(dir, command[2]), r.script);
    const options = command[1].split(' ');
    const state = options.indexOf('--state');
    if (state >= 0) fs.writeFileSync(path.join(dir, options[state + 1]), r.memory);
    const tree = execFileSync(emulator, ['--headless', ...options, '--script', command[2], '--dump-tree'],
                              { cwd: dir, encoding: 'utf8' });
    assert.match(r.script, /^(tap|press) 803 570/m);
    assert.strictEqual(await page.evaluate('qrt9.tree()'), tree);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// Both rectangles inside the viewport, the display whole.
test('the instrument and the controls in one view, at desktop and phone sizes', async (t) => {
  const sizes = [
    { width: 1366, height: 768, scale: 1, beside: true },
    { width: 1920, height: 1080, scale: 1, beside: true },
    { width: 1280, height: 720, scale: 1, beside: true },
    { width: 390, height: 844, scale: 3, beside: false },
    { width: 844, height: 390, scale: 3, beside: true },
  ];
  for (const s of sizes) {
    await t.test(`${s.width}x${s.height}`, async () => {
      await open('screen=main', s);
      const box = await page.evaluate(`(() => {
        const r = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        return { display: r('display'), controls: r('controls'), scrollH: document.documentElement.scrollHeight,
                 scrollW: document.documentElement.scrollWidth, w: innerWidth, h: innerHeight };
      })()`);
      for (const name of ['display', 'controls']) {
        const b = box[name];
        assert.ok(b.left >= 0 && b.top >= 0 && b.right <= box.w + 0.5 && b.bottom <= box.h + 0.5,
                  `${name} ${JSON.stringify(b)} outside ${box.w}x${box.h}`);
      }
      assert.ok(box.scrollH <= box.h && box.scrollW <= box.w, 'the page scrolls');
      // The header says what this is, and its version.
      assert.match(await page.evaluate('document.querySelector("header").textContent.replace(/\\s+/g, " ")'),
                   /QRT9 screen emulator version \d+\.\d+\.\d+/);
      assert.strictEqual(box.controls.left >= box.display.right, s.beside, JSON.stringify(box));
      assert.ok(box.display.width >= Math.min(box.w, 1024) * 0.35, `the display is ${box.display.width} px wide`);
      // A touch lands where the display is shown.
      const p = await pagePoint(803, 570);
      await page.click(p.x, p.y);
      await page.evaluate('qrt9.run("wait 3")');
      assert.match(await page.evaluate('qrt9.tree()'), /"name":"startButton"[^\n]*"text":"Sampling\.\.\."/);
    });
  }
});

test('the site folder holds the site alone, and everything the page loads is in it', async () => {
  const files = fs.readdirSync(webDir, { withFileTypes: true });
  for (const f of files) {
    assert.ok(f.isFile() && /\.(html|js|css|svg|png|wasm)$/.test(f.name), `${f.name} is not part of the site`);
  }
  const names = files.map((f) => f.name);
  for (const needed of ['index.html', 'screen-emulator.js', 'screen-emulator.wasm', 'landscape.png', 'favicon.svg']) {
    assert.ok(names.includes(needed), `${needed} is missing`);
  }
  // Everything index.html names and every module the page imports is there.
  for (const [, named] of fs.readFileSync(path.join(webDir, 'index.html'), 'utf8').matchAll(/(?:src|href)="([^"]+)"/g)) {
    assert.ok(names.includes(named), `index.html names ${named}, which is missing`);
  }
  for (const js of names.filter((n) => n.endsWith('.js'))) {
    for (const [, imported] of fs.readFileSync(path.join(webDir, js), 'utf8').matchAll(/from '\.\/([^']+)'/g)) {
      assert.ok(names.includes(imported), `${js} imports ${imported}, which is missing`);
    }
  }
});

test('opened from the file system the page says that it needs a web server', async () => {
  await page.goto(`file://${path.resolve(webDir, 'index.html')}`);
  assert.match(await page.evaluate('document.getElementById("messages").hidden ? "" : ' +
                                   'document.getElementById("messages").textContent'), /web server serves it/);
});

test('a script that would write a file or is malformed is refused with its line', async () => {
  await open('screen=main');
  const refused = await page.evaluate('qrt9.run("wait 1\\nshot x.png").then(() => "", (e) => e.message)');
  assert.match(refused, /line 2: shot writes a file/);
  const malformed = await page.evaluate('qrt9.run("tap 1").then(() => "", (e) => e.message)');
  assert.match(malformed, /line 1:/);
});

// Ticks run and the time the page measured them in.
function ticksOver(ms) {
  return page.evaluate(`(async () => {
    const t0 = performance.now(), n0 = qrt9.ticks();
    await new Promise((r) => setTimeout(r, ${ms}));
    return { ticks: qrt9.ticks() - n0, ms: performance.now() - t0 };
  })()`);
}

test('the running page ticks at most once per 1/60 s, and not at all while its tab is hidden', async () => {
  await open('screen=main', { paused: false });
  // One tick per 1/60 s of animation frames, at most four caught up in one frame.
  const maxTicks = (ms) => Math.ceil(ms / (1000 / 60)) + 4;
  const running = await ticksOver(500);
  assert.ok(running.ticks > 0, 'the page ran no ticks');
  assert.ok(running.ticks <= maxTicks(running.ms), `${running.ticks} ticks in ${running.ms} ms`);

  const other = await browser.send('Target.createTarget', { url: 'about:blank' });
  await browser.send('Target.activateTarget', { targetId: other.targetId });
  try {
    assert.strictEqual(await page.evaluate('document.hidden'), true);
    assert.strictEqual((await ticksOver(500)).ticks, 0);
    await page.evaluate('window.hiddenMark = { ticks: qrt9.ticks(), ms: performance.now() }');
  } finally {
    await page.activate();
    await browser.send('Target.closeTarget', { targetId: other.targetId });
  }
  // Back in front it goes on without making up the hidden time.
  await new Promise((r) => setTimeout(r, 500));
  const back = await page.evaluate('({ ticks: qrt9.ticks() - hiddenMark.ticks, ms: performance.now() - hiddenMark.ms })');
  assert.ok(back.ticks > 0, 'the page did not tick again');
  assert.ok(back.ticks <= maxTicks(back.ms), `${back.ticks} ticks in ${back.ms} ms after the tab came back`);
});

test('an idle screen draws and uploads nothing and wakes the page ten times a second, yet ticks on', async () => {
  await open('screen=main', { paused: false });
  await new Promise((r) => setTimeout(r, 1000));
  const idle = await page.evaluate(`(async () => {
    let uploads = 0, wakes = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) { ++uploads; return put.apply(this, a); };
    const timeout = window.setTimeout;
    window.setTimeout = (f, ms, ...a) => { if (ms >= 10) ++wakes; return timeout(f, ms, ...a); };
    const n0 = qrt9.ticks(), t0 = performance.now();
    await new Promise((r) => timeout(r, 2000));
    const seconds = (performance.now() - t0) / 1000;
    window.setTimeout = timeout;
    CanvasRenderingContext2D.prototype.putImageData = put;
    return { uploads, wakesPerSecond: wakes / seconds, ticksPerSecond: (qrt9.ticks() - n0) / seconds };
  })()`);
  assert.strictEqual(idle.uploads, 0);
  assert.ok(idle.wakesPerSecond <= 15, `${idle.wakesPerSecond.toFixed(1)} wakes a second`);
  assert.ok(idle.ticksPerSecond > 50 && idle.ticksPerSecond <= 62, `${idle.ticksPerSecond.toFixed(1)} ticks a second`);
  // A touch brings back a frame per tick at once: the press shows within a few ticks.
  const p = await pagePoint(803, 570);
  await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: p.x, y: p.y });
  await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: p.x, y: p.y, button: 'left', clickCount: 1 });
  const shown = await page.evaluate(`new Promise((resolve) => {
    const t0 = performance.now();
    const poll = () => (/"name":"startButton"[^\\n]*"pressed":true/.test(qrt9.tree()) ? resolve(performance.now() - t0)
                                                                                     : setTimeout(poll, 5));
    poll();
  })`);
  await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: p.x, y: p.y, button: 'left', clickCount: 1 });
  assert.ok(shown < 80, `the press showed after ${shown.toFixed(0)} ms`);
});

test('a failure inside the running page stops it and shows the error panel with its text', async () => {
  await open('screen=main', { paused: false });
  await page.evaluate('setTimeout(() => { throw new Error("a failure inside the tick"); }, 0)');
  const panel = await page.evaluate(`new Promise((resolve) => {
    const poll = () => document.getElementById('error').hidden ? setTimeout(poll, 20)
                                                               : resolve(document.getElementById('error-text').textContent);
    poll();
  })`);
  assert.match(panel, /a failure inside the tick/);
  const refused = await page.evaluate('qrt9.run("wait 1").then(() => "", (e) => e.message)');
  assert.match(refused, /not running/);
});
