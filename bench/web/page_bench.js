// The browser edition's figures, in headless Chromium:
//  - the page's load time to its first frame (navigation start to the first
//    upload of the display), best of three loads;
//  - the .wasm's size, raw and gzip-compressed;
//  - the full redraw of the busiest states in the page, and as a multiple of
//    the native build's, measured in the same run (page_states_bench);
//  - the processor use of the idle page (its main thread's task time over
//    ten seconds on the main screen, as % of one core).
// Usage: node bench/web/page_bench.js BUILD_WEB_DIR PAGE_STATES_BENCH
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { Browser } = require('../../tests/web/Browser.js');
const { serve } = require('../../web/serve.js');

const [webDir, nativeBench] = process.argv.slice(2);
if (!webDir || !nativeBench) {
  console.error('usage: node bench/web/page_bench.js BUILD_WEB_DIR PAGE_STATES_BENCH');
  process.exit(2);
}
const CLOCK = '1797413400';
// The same states as page_states_bench.cpp.
const STATES = [
  { name: 'main_result', query: 'screen=main', script: 'wait 5\ntap 803 570\nwait 105\n' },
  { name: 'settings_de', query: 'screen=settings&language=de', script: 'wait 5\n' },
  { name: 'keyboard_ru', query: 'screen=main&language=ru', script: 'wait 5\ntap 100 19\nwait 2\n' },
];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

(async () => {
  const wasm = fs.readFileSync(path.join(webDir, 'screen-emulator.wasm'));
  const gz = zlib.gzipSync(wasm, { level: 9 });
  console.log(`screen-emulator.wasm: ${(wasm.length / 1024).toFixed(0)} KiB raw, ${(gz.length / 1024).toFixed(0)} KiB gzip`);

  const native = JSON.parse(execFileSync(nativeBench, ['--benchmark_format=json', '--benchmark_min_time=0.5'],
                                         { encoding: 'utf8' }));
  const nativeMs = new Map(native.benchmarks.map((b) => [b.name.replace('FullRedraw/', ''), b.real_time]));

  const server = await serve(webDir);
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
    const t0 = await metric();
    await sleep(10000);
    const t1 = await metric();
    console.log(`idle page on the main screen: ${((t1 - t0) / 10 * 100).toFixed(1)} % of one core (main thread)`);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
