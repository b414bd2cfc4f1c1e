// The page's pace: one application tick (20 ms of application time) per
// 1/60 s of real time, the desktop's simulated vertical sync, on a timer of
// its own rather than on animation frames, so that an idle screen asks the
// browser for no frames at all. While the screen draws nothing and no input
// comes, the page wakes ten times a second and runs the ticks owed since
// (the same ticks in the same real time); a drawn frame, a touch or a key
// brings back a wake per tick at once. Nothing runs while the tab is hidden,
// and coming back does not make up the time.

const FRAME_MS = 1000 / 60;
// Ticks one wake may catch up after a slow one; a longer stall is not made up.
const MAX_TICKS_PER_WAKE = 4;
// Idle: after this many wakes in a row that drew nothing, wake every IDLE_MS.
const IDLE_AFTER_WAKES = 10;
const IDLE_MS = 100;
const MAX_TICKS_PER_IDLE_WAKE = Math.ceil(IDLE_MS / FRAME_MS) + 2;

export class Ticker {
  // `runFrames(n)` runs n ticks and shows them; true when they drew anything.
  constructor(runFrames) {
    this.runFrames = runFrames;
    this.quietWakes = 0;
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

  // Input or a change from the page: a wake per tick again, the next one now.
  stir() {
    const wasIdle = this.quietWakes >= IDLE_AFTER_WAKES;
    this.quietWakes = 0;
    if (wasIdle && this.timer) {
      this.cancel();
      this.timer = setTimeout(() => this.wake(), 0);
    }
  }

  idle() { return this.quietWakes >= IDLE_AFTER_WAKES; }

  cancel() {
    if (this.timer) clearTimeout(this.timer);
    this.timer = 0;
  }

  schedule() {
    if (this.timer || this.stopped || this.paused || document.hidden) return;
    this.timer = setTimeout(() => this.wake(), this.idle() ? IDLE_MS : FRAME_MS);
  }

  wake() {
    this.timer = 0;
    if (this.stopped || this.paused || document.hidden) return;
    const now = performance.now();
    if (this.last !== null) this.owedMs += now - this.last;
    else this.owedMs += FRAME_MS;
    this.last = now;
    const most = this.idle() ? MAX_TICKS_PER_IDLE_WAKE : MAX_TICKS_PER_WAKE;
    this.owedMs = Math.min(this.owedMs, most * FRAME_MS);
    let n = 0;
    while (this.owedMs >= FRAME_MS / 2 && n < most) {
      this.owedMs -= FRAME_MS;
      ++n;
    }
    this.owedMs = Math.min(this.owedMs, FRAME_MS);
    if (n > 0) {
      if (this.runFrames(n)) this.quietWakes = 0;
      else if (this.quietWakes < IDLE_AFTER_WAKES) ++this.quietWakes;
    }
    this.schedule();
  }
}
