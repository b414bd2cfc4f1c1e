// Tests of the interface in the page: qrt9.test(scriptText) runs a script of
// screen-emulator --test's language on the instrument as it is now and
// resolves to {passed, malformed, failures: [{line, message}], ticks}; the
// address ?test=URL starts the instrument with the test's "# start:" options
// and the fixed clock of --test, runs it and shows its verdict on the page
// (and as qrt9.testResult). A test starts on a fresh instrument and leaves
// the memory that this browser keeps as it is.

export const TEST_CLOCK = '1797413400';  // 2026-12-16 09:30:00 UTC, as screen-emulator --test
const START_OPTIONS = ['screen', 'language', 'variant', 'clock'];

// Runs `scriptText` on the running instance `e`; `shown(e)` shows what it drew.
export function runTest(e, scriptText, shown) {
  const json = e.text('qrt9_test', String(scriptText));
  shown(e);
  return JSON.parse(json);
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
    } else if (name === 'set' && words[i].startsWith('--') && i + 1 < words.length) {
      params.push(['set', words[++i]]);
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
export async function openTestAddress(url) {
  const next = new URLSearchParams([['clock', TEST_CLOCK]]);
  for (const [name, value] of testStartParams(await fetchTest(url))) {
    if (name === 'clock') next.set(name, value);
    else next.append(name, value);
  }
  next.set('paused', '1');
  next.set('test', url);
  next.set('started', '1');
  location.replace('?' + next.toString().replace(/%3D/g, '='));
}

function showVerdict(url, result) {
  const box = document.createElement('div');
  box.id = 'test-verdict';
  box.setAttribute('role', 'status');
  box.className = result.passed ? 'passed' : result.malformed ? 'malformed' : 'failed';
  const verdict = result.passed ? 'PASS' : result.malformed ? 'ERROR' : 'FAIL';
  box.textContent = `${verdict}  ${url} (${result.ticks} ticks)` +
    result.failures.map((f) => `\n${url}:${f.line}: ${f.message}`).join('');
  document.body.appendChild(box);
  document.title = `${verdict} ${url}`;
}

// ?test=URL&started=1: the instrument runs with the test's options; run it.
export async function runTestOfAddress(url, running, shown) {
  let result;
  try {
    const text = await fetchTest(url);
    const e = running();
    if (!e) throw new Error('the emulator is not running');
    result = runTest(e, text, shown);
  } catch (err) {
    result = { passed: false, malformed: true, failures: [{ line: 0, message: err.message }], ticks: 0 };
  }
  window.qrt9.testResult = result;
  showVerdict(url, result);
  return result;
}
