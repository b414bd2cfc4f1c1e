// The instrument's display on the page: the canvas in the skin picture,
// scaled to the room the page gives it, the uploads of the areas the program
// redrew, and the pointer and the keyboard as the instrument's touch and keys.

// The width of the controls' column beside the instrument and the least
// height of their drawer below it (page.css gives the same).
const CONTROLS_WIDTH = 320;
const DRAWER_MIN_HEIGHT = 180;
const GAP = 12;

const EDIT_KEYS = { Backspace: 0, Enter: 1, Escape: 2 };

export class Display {
  // `target()` gives the running Emulator or null; `pageKeys` maps a key
  // name (F4, F6, ...) to what the page does with it; `onInput()` hears of
  // each touch and key given to the instrument.
  constructor(target, pageKeys, onInput) {
    this.target = target;
    this.pageKeys = pageKeys;
    this.onInput = onInput;
    this.canvas = document.getElementById('display');
    this.skin = document.getElementById('skin');
    this.context = this.canvas.getContext('2d');
    this.pointerId = null;
    this.scale = 1;  // CSS pixels per display pixel
    this.watchPointer();
    this.watchKeys();
    this.skin.addEventListener('load', () => this.layout());
    window.addEventListener('resize', () => this.layout());
    this.watchPixelRatio();
    this.layout();
  }

  // Shows the areas redrawn since the last upload; nothing when none were.
  // True when there were any.
  upload(emulator) {
    const areas = emulator.uploads();
    if (areas.length === 0) return false;
    const image = emulator.frameImage();
    for (const [x, y, w, h] of areas) this.context.putImageData(image, 0, 0, x, y, w, h);
    return true;
  }

  // The whole display again (a new instance of the program).
  uploadAll(emulator) {
    emulator.uploads();
    this.context.putImageData(emulator.frameImage(), 0, 0);
  }

  // A PNG data URL of the display's frame buffer.
  screenshot(emulator) {
    const image = emulator.frameImage();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    c.getContext('2d').putImageData(image, 0, 0);
    return c.toDataURL('image/png');
  }

  // The instrument and the controls side by side when that shows the
  // instrument larger, else the controls in a drawer below it. Below one
  // device pixel per display pixel the instrument is smoothly filtered; above
  // it, scaled by a whole number of device pixels, so that it stays sharp.
  layout() {
    const skinW = this.skin.naturalWidth || 1200, skinH = this.skin.naturalHeight || 760;
    const main = document.querySelector('main');
    const top = main.getBoundingClientRect().top;
    const width = document.documentElement.clientWidth - 2 * GAP;
    const height = window.innerHeight - top - 2 * GAP;
    const drawerOpen = !document.body.classList.contains('drawer-closed');
    const beside = Math.min((width - CONTROLS_WIDTH - GAP) / skinW, height / skinH);
    const below = Math.min(width / skinW, (height - (drawerOpen ? DRAWER_MIN_HEIGHT + GAP : 0)) / skinH);
    const stacked = below > beside;
    document.body.classList.toggle('stacked', stacked);
    const dpr = window.devicePixelRatio || 1;
    let devicePixels = Math.max(stacked ? below : beside, 0.1) * dpr;
    const smooth = devicePixels < 1;
    if (!smooth) devicePixels = Math.floor(devicePixels);
    const css = devicePixels / dpr;
    this.scale = css;
    document.body.classList.toggle('smooth', smooth);
    const device = document.getElementById('device');
    device.style.width = `${skinW * css}px`;
    device.style.height = `${skinH * css}px`;
    this.skin.style.width = `${skinW * css}px`;
    this.skin.style.height = `${skinH * css}px`;
    // The display sits in the middle of the skin picture.
    const c = this.canvas;
    c.style.left = `${Math.floor((skinW - c.width) / 2) * css}px`;
    c.style.top = `${Math.floor((skinH - c.height) / 2) * css}px`;
    c.style.width = `${c.width * css}px`;
    c.style.height = `${c.height * css}px`;
    const overlay = document.getElementById('overlay');
    overlay.style.right = c.style.left;
    overlay.style.top = c.style.top;
  }

  watchPixelRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => { this.layout(); this.watchPixelRatio(); }, { once: true });
  }

  // The display pixel under the pointer, from the canvas's place on the page.
  displayPoint(e) {
    const c = this.canvas;
    const r = c.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * c.width / r.width);
    const y = Math.floor((e.clientY - r.top) * c.height / r.height);
    return [Math.min(Math.max(x, 0), c.width - 1), Math.min(Math.max(y, 0), c.height - 1)];
  }

  watchPointer() {
    const c = this.canvas;
    c.addEventListener('pointerdown', (e) => {
      const emulator = this.target();
      if (!emulator || this.pointerId !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      this.pointerId = e.pointerId;
      c.setPointerCapture(e.pointerId);
      c.focus();
      emulator.touchDown(...this.displayPoint(e));
      this.onInput();
      e.preventDefault();
    });
    c.addEventListener('pointermove', (e) => {
      const emulator = this.target();
      if (!emulator || e.pointerId !== this.pointerId) return;
      emulator.touchMove(...this.displayPoint(e));
      this.onInput();
    });
    const up = (e) => {
      if (e.pointerId !== this.pointerId) return;
      this.pointerId = null;
      const emulator = this.target();
      if (emulator) emulator.touchUp();
      this.onInput();
    };
    c.addEventListener('pointerup', up);
    c.addEventListener('pointercancel', up);
  }

  watchKeys() {
    document.addEventListener('keydown', (e) => {
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      if (this.pageKeys[e.key]) {
        if (!e.repeat) this.pageKeys[e.key]();
        e.preventDefault();
        return;
      }
      const emulator = this.target();
      if (!emulator) return;
      const t = e.target;
      if (t instanceof HTMLSelectElement || t instanceof HTMLInputElement || t instanceof HTMLButtonElement ||
          t instanceof HTMLTextAreaElement) {
        return;
      }
      if (e.key in EDIT_KEYS) {
        // A held Backspace repeats; a held Enter or Escape acts once.
        if (!e.repeat || e.key === 'Backspace') emulator.edit(EDIT_KEYS[e.key]);
        this.onInput();
        e.preventDefault();
        return;
      }
      // One character (a pair of UTF-16 units outside the basic plane).
      if ([...e.key].length !== 1) return;
      if (e.key >= '0' && e.key <= '9' && !e.repeat) emulator.key(e.key.charCodeAt(0) - 48);
      for (let i = 0; i < e.key.length; ++i) emulator.typed(e.key.charCodeAt(i));
      this.onInput();
      e.preventDefault();
    });
  }
}
