// The browser edition in headless Chromium, held to the Linux build: the
// same start options and script give the same widget tree and the same
// pixels; a real pointer click and typed keys reach the instrument.
// Environment: QRT9_WEB_DIR (build-web/), QRT9_EMULATOR (the native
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
function nativeRun(options, script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qrt9-native-'));
  try {
    fs.writeFileSync(path.join(dir, 'script.txt'), script);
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
async function open(query, { paused = true, scale = 1 } = {}) {
  await page.send('Emulation.setDeviceMetricsOverride',
                  { width: 1500, height: 1000, deviceScaleFactor: scale, mobile: false });
  await page.goto(`${server.url}index.html?${query}&clock=${CLOCK}${paused ? '&paused=1' : ''}`);
  await page.evaluate('qrt9.ready');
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

test('a wrong start option in the address is shown on the page', async (t) => {
  const cases = [
    { query: 'language=xx', message: /language= needs one of en, it, fr, de, cn, pt, es or ru, not 'xx'/ },
    { query: 'screen=nowhere', message: /screen= needs one of splash/ },
    { query: 'zoom=2', message: /unknown start option 'zoom'/ },
  ];
  for (const c of cases) {
    await t.test(c.query, async () => {
      await page.goto(`${server.url}index.html?${c.query}`);
      const failure = await page.evaluate('qrt9.ready.then(() => "ready", (e) => e.message)');
      assert.match(failure, c.message);
      assert.match(await page.evaluate('document.getElementById("message").hidden ? "" : ' +
                                       'document.getElementById("message").textContent'), c.message);
    });
  }
});

// The page's controls of the simulated instrument, built from the program's
// table, set it through the script's "set": the same tree as the Linux build
// given the same set commands.
test('the page\'s controls set the simulated instrument as the set command does', async () => {
  await open('screen=main');
  const shown = await page.evaluate(`(async () => {
    const change = (e) => e.dispatchEvent(new Event('change'));
    const t = document.querySelector('#quantities input[type=range][name=temperature]');
    t.value = t.max;
    change(t);
    const c = document.querySelector('#quantities input[type=checkbox][name=charging]');
    c.checked = true;
    change(c);
    const f = document.querySelector('#quantities select[name=fluid_choice]');
    f.value = 'dirty';
    change(f);
    await new Promise((r) => setTimeout(r, 0));
    return [...document.querySelectorAll('#quantities .quantity span')].map((s) => s.textContent).join('|');
  })()`);
  assert.match(shown, /^dirty\|-\|150\.00 C\|.*\|on\|/);
  await page.evaluate('qrt9.run("wait 5")');
  const native = nativeRun(['--screen', 'main'], 'set temperature 150.00\nset charging on\nset fluid dirty\nwait 5\n');
  assert.strictEqual(await page.evaluate('qrt9.tree()'), native.tree);
  assert.match(native.tree, /150 ºC/);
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
