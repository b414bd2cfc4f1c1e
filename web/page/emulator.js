// One running instance of the program (screen-emulator.js and .wasm): its
// start, its frames and input, and what the page reads back from it. A
// restart is a new instance; the compiled program is fetched and compiled
// once per page.

let compiled = null;  // the promise of the compiled WebAssembly module

function compiledProgram() {
  // The page's head started it already (index.html).
  if (!compiled && window.qrt9Program) {
    compiled = window.qrt9Program;
    window.qrt9Program = null;
    compiled.catch(() => { compiled = null; });
  }
  if (!compiled) {
    compiled = (async () => {
      const response = await fetch('screen-emulator.wasm');
      if (!response.ok) throw new Error(`screen-emulator.wasm could not be loaded (${response.status})`);
      return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
                                          : WebAssembly.compile(await response.arrayBuffer());
    })();
    compiled.catch(() => { compiled = null; });
  }
  return compiled;
}

export class Emulator {
  // A new instance; `onFailure(text)` hears of an abort or an exception.
  static async create(onFailure) {
    if (typeof createScreenEmulator !== 'function') throw new Error('screen-emulator.js could not be loaded');
    const program = await compiledProgram();
    const log = [];
    const module = await createScreenEmulator({
      print: (line) => console.log(line),
      printErr: (line) => { log.push(line); console.warn(line); },
      onAbort: (what) => onFailure([...log, String(what)].join('\n')),
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(program, imports).then((instance) => done(instance, program),
                                                       (e) => onFailure(e && e.stack ? e.stack : String(e)));
        return {};
      },
    });
    return new Emulator(module, onFailure);
  }

  constructor(module, onFailure) {
    this.module = module;
    this.onFailure = onFailure;
    this.running = false;
    this.image = null;
  }

  call(name, ...args) {
    try {
      return this.module['_' + name](...args);
    } catch (e) {
      this.running = false;
      this.onFailure(e && e.stack ? e.stack : String(e));
      throw e;
    }
  }

  // Calls `name` with the texts `args` and returns its text.
  text(name, ...args) {
    const m = this.module;
    const pointers = args.map((a) => {
      const size = m.lengthBytesUTF8(String(a)) + 1;
      const p = m._malloc(size);
      m.stringToUTF8(String(a), p, size);
      return p;
    });
    try {
      return m.UTF8ToString(this.call(name, ...pointers));
    } finally {
      for (const p of pointers) m._free(p);
    }
  }

  // "" or the one-line message of the first wrong option of `args` (words).
  checkOptions(args) { return this.text('qrt9_check_options', args.join('\n')); }
  // "" or why the memory text cannot be loaded.
  checkMemory(text) { return this.text('qrt9_check_state', text); }

  // Starts with the command-line words `args` and the memory text (may be
  // ""); returns "" or the message.
  start(args, memory) {
    const error = this.text('qrt9_start', args.join('\n'), memory || '');
    this.running = error === '';
    return error;
  }

  version() { return this.text('qrt9_version'); }
  controlTable() { return JSON.parse(this.text('qrt9_control_table')); }
  quantities() { return JSON.parse(this.text('qrt9_quantities')); }
  memory() { return this.text('qrt9_state'); }
  screen() { return this.text('qrt9_screen'); }
  language() { return this.text('qrt9_language'); }
  variant() { return this.text('qrt9_variant'); }
  setLanguage(code) { return this.text('qrt9_set_language', code); }
  // The start options that replay this run, as the command line's.
  replayOptions() { return this.text('kit_web_replay_options'); }

  frames(n) { return this.call('kit_web_frames', n); }
  ticks() { return this.call('kit_web_ticks'); }
  tree() { return this.text('kit_web_tree'); }
  // Runs a script (the --script commands but shot and dump); "" or "LINE: reason".
  run(script) { return this.text('kit_web_run', script); }
  renderMs() { return this.call('kit_web_render_ms'); }
  drawnArea() { return this.call('kit_web_drawn_area'); }
  fullRedrawMs(n) { return this.call('kit_web_full_redraw_ms', n); }

  touchDown(x, y) { this.call('kit_web_touch_down', x, y); }
  touchMove(x, y) { this.call('kit_web_touch_move', x, y); }
  touchUp() { this.call('kit_web_touch_up'); }
  key(code) { this.call('kit_web_key', code); }
  typed(unit) { this.call('kit_web_text', unit); }
  edit(key) { this.call('kit_web_edit', key); }

  recordStart(replayCommand) { this.text('kit_web_record_start', replayCommand); }
  recordCommand(line) { this.text('kit_web_record_command', line); }
  recordStop() { return this.text('kit_web_record_stop'); }

  // The display as ImageData over the program's memory (a new view after
  // the memory grew).
  frameImage() {
    const m = this.module;
    const w = this.call('kit_web_width'), h = this.call('kit_web_height');
    const ptr = this.call('kit_web_rgba');
    if (!this.image || this.image.data.buffer !== m.HEAPU8.buffer || this.image.ptr !== ptr) {
      this.image = new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, ptr, w * h * 4), w, h);
      this.image.ptr = ptr;
    }
    return this.image;
  }

  // The areas redrawn since the last call: [[x, y, w, h], ...].
  uploads() {
    const p = this.call('kit_web_uploads') >> 2;
    const heap = this.module.HEAP32;
    const areas = [];
    for (let i = 0, n = heap[p]; i < n; ++i) {
      const q = p + 1 + i * 4;
      areas.push([heap[q], heap[q + 1], heap[q + 2], heap[q + 3]]);
    }
    return areas;
  }
}
