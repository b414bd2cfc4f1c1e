// The browser edition's figures, in headless Chromium:
//  - the site's size (every file of the site folder, raw and gzip-compressed,
//    the .wasm on its own too);
//  - the page's load time to its first frame (navigation start to the first
//    upload of the display), best of three loads;
//  - the full redraw of the busiest states in the page, and as a multiple of
//    the native build's, measured in the same run (page_states_bench);
//  - the processor use of the idle page on the main screen over ten seconds,
//    as % of one core: its main thread's task time, and all of the
//    browser's processes together (their user and system time from /proc).
// Usage: node bench/web/page_bench.js SITE_DIR PAGE_STATES_BENCH
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { Browser } = require('../../tests/web/Browser.js');
const { serve } = require('../../web/serve.js');

const [siteDir, nativeBench] = process.argv.slice(2);
if (!siteDir || !nativeBench) {
  console.error('usage: node bench/web/page_bench.js SITE_DIR PAGE_STATES_BENCH');
  process.exit(2);
}
const CLOCK = '1797413400';
const IDLE_SECONDS = 10;
// The same states as page_states_bench.cpp.
const STATES = [
  { name: 'main_result', query: 'screen=main', script: 'wait 5\ntap 803 570\nwait 105\n' },
  { name: 'settings_de', query: 'screen=settings&language=de', script: 'wait 5\n' },
  { name: 'keyboard_ru', query: 'screen=main&language=ru', script: 'wait 5\ntap 100 19\nwait 2\n' },
];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;

// The processes below `root` (itself included).
function processTree(root) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* ended meanwhile */ }
  }
  const tree = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (tree.has(parent) && !tree.has(pid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return tree;
}

// User plus system time (seconds) of each process below `root`.
function processTimes(root) {
  const hz = 100;  // USER_HZ, the unit of /proc/PID/stat on Linux
  const times = new Map();
  for (const pid of processTree(root)) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      times.set(pid, (Number(f[11]) + Number(f[12])) / hz);
    } catch { /* ended meanwhile */ }
  }
  return times;
}

// The processor time all of the browser's processes took between two
// readings; a process that started in between counts from zero.
function spent(before, after) {
  let total = 0;
  for (const [pid, t] of after) total += t - (before.get(pid) || 0);
  return total;
}

(async () => {
  let total = 0, totalGz = 0;
  for (const f of fs.readdirSync(siteDir)) {
    const data = fs.readFileSync(path.join(siteDir, f));
    total += data.length;
    totalGz += zlib.gzipSync(data, { level: 9 }).length;
  }
  const wasm = fs.readFileSync(path.join(siteDir, 'screen-emulator.wasm'));
  console.log(`site: ${fs.readdirSync(siteDir).length} files, ${kib(total)} raw, ${kib(totalGz)} gzip; ` +
              `screen-emulator.wasm ${kib(wasm.length)} raw, ${kib(zlib.gzipSync(wasm, { level: 9 }).length)} gzip`);

  const native = JSON.parse(execFileSync(nativeBench, ['--benchmark_format=json', '--benchmark_min_time=0.5'],
                                         { encoding: 'utf8' }));
  const nativeMs = new Map(native.benchmarks.map((b) => [b.name.replace('FullRedraw/', ''), b.real_time]));

  const server = await serve(siteDir);
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1500, height: 1000, deviceScaleFactor: 1, mobile: false });
    let best = Infinity;
    for (let i = 0; i < 3; ++i) {
      await page.goto(`${server.url}index.html?screen=splash&clock=${CLOCK}`);
      await page.evaluate('qrt9.ready');
      best = Math.min(best, await page.evaluate('qrt9.firstFrameMs'));
    }
    console.log(`load time to the first frame: ${best.toFixed(0)} ms (best of 3, served from 127.0.0.1)`);

    for (const s of STATES) {
      await page.goto(`${server.url}index.html?${s.query}&clock=${CLOCK}&paused=1`);
      await page.evaluate('qrt9.ready');
      await page.evaluate(`qrt9.run(${JSON.stringify(s.script)})`);
      await page.evaluate('qrt9.redrawTime(20)');  // warm up
      const ms = await page.evaluate('qrt9.redrawTime(200)');
      const n = nativeMs.get(s.name);
      console.log(`full redraw ${s.name}: page ${ms.toFixed(3)} ms, native ${n.toFixed(3)} ms, ratio ${(ms / n).toFixed(2)}`);
    }

    await page.send('Performance.enable');
    await page.goto(`${server.url}index.html?screen=main&clock=${CLOCK}`);
    await page.evaluate('qrt9.ready');
    await sleep(2000);
    const metric = async () => (await page.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
    const ticks0 = await page.evaluate('qrt9.ticks()');
    const t0 = await metric();
    const p0 = processTimes(browser.child.pid);
    const w0 = performance.now();
    await sleep(IDLE_SECONDS * 1000);
    const p1 = processTimes(browser.child.pid);
    const w1 = performance.now();
    const t1 = await metric();
    const ticks = await page.evaluate('qrt9.ticks()') - ticks0;
    const seconds = (w1 - w0) / 1000;
    console.log(`idle page on the main screen over ${seconds.toFixed(1)} s (${ticks} ticks): ` +
                `main thread ${((t1 - t0) / seconds * 100).toFixed(2)} % of one core, ` +
                `all ${p1.size} browser processes ${(spent(p0, p1) / seconds * 100).toFixed(2)} % of one core`);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
