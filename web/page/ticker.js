// The page's pace: one application tick (20 ms of application time) per
// 1/60 s of real time, the desktop's simulated vertical sync, on a timer of
// its own rather than on animation frames, so that an idle screen asks the
// browser for no frames at all. Nothing runs while the tab is hidden, and
// coming back does not make up the time.

const FRAME_MS = 1000 / 60;
// Ticks one wake may catch up after a slow one; a longer stall is not made up.
const MAX_TICKS_PER_WAKE = 4;

export class Ticker {
  // `runFrames(n)` runs n ticks and shows them.
  constructor(runFrames) {
    this.runFrames = runFrames;
    this.paused = false;
    this.stopped = false;
    this.timer = 0;
    this.last = null;
    this.owedMs = 0;
    document.addEventListener('visibilitychange', () => {
      this.last = null;
      this.owedMs = 0;
      if (document.hidden) this.cancel();
      else this.schedule();
    });
  }

  start() {
    this.stopped = false;
    this.schedule();
  }

  // For good (a failure).
  stop() {
    this.stopped = true;
    this.cancel();
  }

  setPaused(paused) {
    this.paused = paused;
    this.last = null;
    this.owedMs = 0;
    if (paused) this.cancel();
    else this.schedule();
  }

  cancel() {
    if (this.timer) clearTimeout(this.timer);
    this.timer = 0;
  }

  schedule() {
    if (this.timer || this.stopped || this.paused || document.hidden) return;
    this.timer = setTimeout(() => this.wake(), FRAME_MS);
  }

  wake() {
    this.timer = 0;
    if (this.stopped || this.paused || document.hidden) return;
    const now = performance.now();
    if (this.last !== null) this.owedMs += Math.min(now - this.last, MAX_TICKS_PER_WAKE * FRAME_MS);
    else this.owedMs += FRAME_MS;
    this.last = now;
    let n = 0;
    while (this.owedMs >= FRAME_MS / 2 && n < MAX_TICKS_PER_WAKE) {
      this.owedMs -= FRAME_MS;
      ++n;
    }
    this.owedMs = Math.min(this.owedMs, FRAME_MS);
    if (n > 0) this.runFrames(n);
    this.schedule();
  }
}
