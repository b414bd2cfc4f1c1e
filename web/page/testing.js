// Tests of the interface in the page: qrt9.test(scriptText) runs a script of
// screen-emulator --test's language on the instrument as it is now and
// resolves to {passed, malformed, failures: [{line, message}], ticks}; the
// address ?test=URL starts the instrument with the test's "# start:" options
// and the fixed clock of --test, runs it and shows its verdict on the page
// (and as qrt9.testResult). Uses the page's emulator, call() and upload().
'use strict';

const TEST_CLOCK = '1797413400';  // 2026-12-16 09:30:00 UTC, as screen-emulator --test

function runTest(scriptText) {
  return new Promise((resolve) => {
    if (!emulator || stopped) throw new Error('the emulator is not running');
    const json = withString(String(scriptText), (ptr) => emulator.UTF8ToString(call('qrt9_test', ptr)));
    upload();
    resolve(JSON.parse(json));
  });
}

// The test's "# start:" options as the address's parameters.
function testStartParams(scriptText) {
  const line = String(scriptText).split('\n').find((l) => l.startsWith('# start:'));
  const words = line ? line.slice('# start:'.length).trim().split(/\s+/).filter((w) => w) : [];
  const params = [];
  for (let i = 0; i < words.length; ++i) {
    const name = words[i].replace(/^--/, '');
    if (name === 'diagnostics') {
      params.push(['diagnostics', '1']);
    } else if (START_OPTIONS.includes(name) && words[i].startsWith('--') && i + 1 < words.length) {
      params.push([name, words[++i]]);
    } else {
      throw new Error(`the test's "# start:" line has '${words[i]}', which the page does not take`);
    }
  }
  return params;
}

async function fetchTest(url) {
  const response = await fetch(url, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`the test ${url} cannot be loaded (${response.status})`);
  return response.text();
}

// ?test=URL: loads the page again with the test's start options.
async function openTestAddress(params) {
  const url = params.get('test');
  const next = new URLSearchParams([['clock', TEST_CLOCK]]);
  for (const [name, value] of testStartParams(await fetchTest(url))) {
    if (name === 'clock') next.set(name, value);
    else next.append(name, value);
  }
  next.set('paused', '1');
  next.set('test', url);
  next.set('started', '1');
  location.replace('?' + next.toString());
}

function showVerdict(url, result) {
  const box = document.createElement('div');
  box.id = 'test-verdict';
  box.setAttribute('role', 'status');
  box.style.cssText = 'position: fixed; left: 12px; top: 12px; padding: 10px 14px; border-radius: 4px; ' +
    'font: 15px monospace; white-space: pre-wrap; color: #fff; background: ' +
    (result.passed ? '#1e6b2a' : result.malformed ? '#7a5b00' : '#7a1010');
  const verdict = result.passed ? 'PASS' : result.malformed ? 'ERROR' : 'FAIL';
  box.textContent = `${verdict}  ${url} (${result.ticks} ticks)` +
    result.failures.map((f) => `\n${url}:${f.line}: ${f.message}`).join('');
  document.body.appendChild(box);
  document.title = `${verdict} ${url}`;
}

// ?test=URL&started=1: the instrument runs with the test's options; run it.
async function runTestOfAddress(params) {
  const url = params.get('test');
  let result;
  try {
    result = await runTest(await fetchTest(url));
  } catch (e) {
    result = { passed: false, malformed: true, failures: [{ line: 0, message: e.message }], ticks: 0 };
  }
  window.qrt9.testResult = result;
  showVerdict(url, result);
  return result;
}
