// The starter suite of tests/ui in the browser edition, held to the Linux
// build: each test opened as ?test=URL passes as it does with --test; a
// broken copy fails on the same line with the same message; a malformed
// script handed to qrt9.test() is reported as malformed with its line.
// Environment: QRT9_WEB_DIR (build-web/site/), QRT9_EMULATOR (the native
// screen-emulator), QRT9_UI_SUITE (tests/ui). Exits 77 (skipped) when the
// page is not built.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Browser } = require('./Browser.js');
const { serve } = require('../../web/serve.js');

const webDir = process.env.QRT9_WEB_DIR;
const emulator = process.env.QRT9_EMULATOR;
const suite = process.env.QRT9_UI_SUITE;

if (!webDir || !fs.existsSync(path.join(webDir, 'screen-emulator.wasm'))) {
  console.log(`the browser edition is not built in ${webDir}: make web builds it`);
  process.exit(77);
}

// The tests are served beside a copy of the site (the site itself stays as built).
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'qrt9-ui-site-'));
fs.cpSync(webDir, site, { recursive: true });
const served = path.join(site, 'ui-tests');
fs.mkdirSync(served);
const names = fs.readdirSync(suite).filter((n) => n.endsWith('.test')).sort();
for (const n of names) fs.copyFileSync(path.join(suite, n), path.join(served, n));
const broken = fs.readFileSync(path.join(suite, '03-language.test'), 'utf8').replace('text "Sprache"', 'text "Language"');
fs.writeFileSync(path.join(served, 'broken-03-language.test'), broken);

// The Linux build's verdict lines of the tests in `dir`.
function nativeVerdicts(dir) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qrt9-ui-'));
  try {
    const r = spawnSync(emulator, ['--test', dir], { cwd: work, encoding: 'utf8' });
    return r.stdout;
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

let browser, server, page;

test.before(async () => {
  server = await serve(site);
  browser = await Browser.launch();
  page = await browser.newPage();
});

test.after(async () => {
  fs.rmSync(site, { recursive: true, force: true });
  if (browser) await browser.close();
  if (server) server.close();
});

// Opens ?test=URL and waits for the verdict the page shows.
async function runOnPage(name) {
  await page.goto(`${server.url}index.html?test=ui-tests/${name}`);
  for (let i = 0; i < 600; ++i) {
    try {
      const result = await page.evaluate('window.qrt9 && window.qrt9.testResult ? ' +
        '{ ...window.qrt9.testResult, shown: document.getElementById("test-verdict").textContent } : null');
      if (result) return result;
    } catch (e) {
      // the page is loading again with the test's start options
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`${name} showed no verdict`);
}

test('each flow of the starter suite passes in the page as on Linux', async (t) => {
  const native = nativeVerdicts(suite);
  for (const name of names) {
    await t.test(name, async () => {
      const stem = name.replace(/\.test$/, '');
      assert.match(native, new RegExp(`^PASS  ${stem} \\(`, 'm'), `the Linux build: ${native}`);
      const result = await runOnPage(name);
      assert.deepStrictEqual(result.failures, [], result.shown);
      assert.strictEqual(result.passed, true);
      assert.match(result.shown, new RegExp(`^PASS  ui-tests/${name}`));
      const ticks = native.match(new RegExp(`^PASS  ${stem} \\((\\d+) ticks`, 'm'));
      assert.strictEqual(String(result.ticks), ticks[1], 'the same ticks as on Linux');
    });
  }
});

test('a broken copy fails in the page with the Linux message', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qrt9-ui-broken-'));
  fs.writeFileSync(path.join(dir, '03-language.test'), broken);
  const native = nativeVerdicts(dir);
  fs.rmSync(dir, { recursive: true, force: true });
  const message = 'expected @languageRow/languageText text "Language", saw "Sprache"';
  assert.ok(native.includes(`03-language.test:10: ${message}`), native);
  const result = await runOnPage('broken-03-language.test');
  assert.strictEqual(result.passed, false);
  assert.strictEqual(result.malformed, false);
  assert.deepStrictEqual(result.failures, [{ line: 10, message }]);
  assert.match(result.shown, /^FAIL  ui-tests\/broken-03-language\.test/);
});

test('qrt9.test() reports a malformed script with its line and a file command as not for a page', async () => {
  await runOnPage(names[0]);
  assert.deepStrictEqual(await page.evaluate('qrt9.test("wait 1\\ntap @startButton 3\\n")'),
                         { passed: false, malformed: true, ticks: 0,
                           failures: [{ line: 2, message: 'tap @NAME takes nothing after the name' }] });
  const shot = await page.evaluate('qrt9.test("expect shot a.png\\n")');
  assert.strictEqual(shot.malformed, true);
  assert.match(shot.failures[0].message, /^expect shot needs files/);
  const passing = await page.evaluate('qrt9.test("expect screen main\\nwait 3\\n")');
  assert.deepStrictEqual(passing, { passed: true, malformed: false, failures: [], ticks: 3 });
});
