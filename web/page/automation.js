// window.qrt9: what automated checks and the page's benchmark call. The
// test language's calls (qrt9.test, ?test=) join here as a module of their
// own that adds to this object.
import { messages } from './messages.js';
import { runTest } from './testing.js';

// `page` gives: ready, running(), display, ticker, afterFrames(e),
// follow(e), restart(changes, memory), link(withResults), record.
export function automation(page) {
  const emulator = () => {
    const e = page.running();
    if (!e) throw new Error('the emulator is not running');
    return e;
  };
  const qrt9 = {
    ready: page.ready,
    firstFrameMs: null,
    // Runs a script of the --script commands but shot and dump; a promise.
    run(scriptText) {
      return new Promise((resolve, reject) => {
        const e = emulator();
        const error = e.run(String(scriptText));
        page.afterFrames(e);
        page.follow(e);
        if (error) {
          const err = new Error('script line ' + error);
          err.qrt9Handled = true;
          reject(err);
        } else {
          resolve();
        }
      });
    },
    // Runs a test script (screen-emulator --test's language) on the
    // instrument as it is now: {passed, malformed, failures, ticks}.
    test(scriptText) {
      return new Promise((resolve) => resolve(runTest(emulator(), scriptText, page.afterFrames)));
    },
    // The --dump-tree lines of the screen shown.
    tree: () => emulator().tree(),
    // A PNG data URL of the display.
    screenshot: () => page.display.screenshot(emulator()),
    // The application ticks run so far.
    ticks: () => emulator().ticks(),
    // The milliseconds of one full redraw of the display (no tick), over n.
    redrawTime: (n) => emulator().fullRedrawMs(n),
    // The quantities of the simulated instrument now, as "set" takes them.
    quantities: () => emulator().quantities(),
    // The program's table of quantities with their controls.
    controlTable: () => emulator().controlTable(),
    // The instrument's memory now (the text of a --state file).
    memory: () => emulator().memory(),
    // The messages shown in the bar.
    messages,
    // The page's "Copy link" (with the results: true) address.
    link: (withResults = false) => page.link(withResults),
    // Starts the instrument again keeping its memory; a promise.
    restart: (changes = {}) => page.restart(changes),
    // Record: start() starts the instrument again and records its input;
    // stop() gives {name, script, memory}.
    record: page.record,
  };
  return qrt9;
}
