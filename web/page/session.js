// The session: the page's start options (from its address, the last of a
// repeated one wins, as on the command line), the instrument's memory kept
// in the browser's storage, the address that follows the page, and the links
// that share it.

const STORAGE_KEY = 'qrt9.memory';
// The memory this browser kept before a link with results replaced it.
const SET_ASIDE_KEY = 'qrt9.memory.before-link';
const SINGLE = ['screen', 'language', 'variant', 'clock', 'diagnostics'];
const PAGE_ONLY = ['paused', 'test', 'started'];  // test, started: testing.js

// The address's start options: {screen, language, variant, clock,
// diagnostics, set: [[name, value text]...], paused, unknown: [names]}.
export function addressOptions(search) {
  const o = { set: [], unknown: [] };
  for (const [name, value] of new URLSearchParams(search)) {
    if (SINGLE.includes(name) || PAGE_ONLY.includes(name)) {
      o[name] = value;
    } else if (name === 'set') {
      const eq = value.indexOf('=');
      o.set.push(eq < 0 ? [value, ''] : [value.slice(0, eq), value.slice(eq + 1)]);
    } else {
      o.unknown.push(name);
    }
  }
  return o;
}

// One option as command-line words (check it alone with these).
export function optionWords(name, value) {
  if (name === 'diagnostics') return value === '1' ? ['--diagnostics'] : [];
  if (name === 'set') return ['--set', `${value[0]}=${value[1]}`];
  return ['--' + name, value];
}

// The program's message, worded for the page: options as the address's
// parameters, the quantity list as the page's controls.
export function pageMessage(text) {
  return text.replace(/--(screen|language|variant|clock|set|diagnostics)\b/g, '$1=')
             .replace(/\(--help lists (them|the names)\)/g, '(the controls under "The simulated instrument" list them)')
             .replace(/--help/g, 'the page\'s controls');
}

async function squeeze(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

async function unsqueeze(code) {
  const binary = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  return new Response(stream).text();
}

// The memory a link with results carries in its fragment, or null.
export async function linkMemory(hash) {
  const m = /^#memory=([A-Za-z0-9_-]+)$/.exec(hash);
  if (!m) return null;
  return unsqueeze(m[1]);
}

export class Session {
  constructor() {
    this.blocked = false;  // a kept memory that cannot be read is not written over until a reset
    this.saved = null;     // the memory last written to the storage
  }

  stored() {
    try {
      return localStorage.getItem(STORAGE_KEY);
    } catch {
      return null;
    }
  }

  // Keeps `memory` (the --state text) unless a kept one that cannot be read
  // waits for a reset; writes only when it changed.
  keep(memory) {
    if (this.blocked || !memory || memory === this.saved) return;
    try {
      localStorage.setItem(STORAGE_KEY, memory);
      this.saved = memory;
    } catch (e) {
      this.blocked = true;
      throw new Error(`the browser's storage refused the instrument's memory (${e.message}): ` +
                      'Download state keeps it');
    }
  }

  // Reset instrument: nothing kept, the unreadable one too.
  forget() {
    try {
      localStorage.removeItem(STORAGE_KEY);
    } catch { /* nothing kept */ }
    this.blocked = false;
    this.saved = null;
  }

  // A link's memory replaces the kept one, which is set aside, not lost.
  setAside() {
    const before = this.stored();
    if (before) {
      try {
        localStorage.setItem(SET_ASIDE_KEY, before);
      } catch { /* the storage is full: the link's memory still runs */ }
    }
  }

  // The address of the page now: the screen shown, the language, the
  // variant, the quantities set, and the options the page was opened with.
  static address(state) {
    const p = new URLSearchParams();
    if (state.screen) p.set('screen', state.screen);
    if (state.language) p.set('language', state.language);
    if (state.variant) p.set('variant', state.variant);
    if (state.diagnostics) p.set('diagnostics', '1');
    if (state.clock !== undefined) p.set('clock', String(state.clock));
    for (const [name, text] of state.set) p.append('set', `${name}=${text}`);
    if (state.paused) p.set('paused', '1');
    const url = new URL(location.href);
    url.search = p.toString().replace(/%3D/g, '=');
    url.hash = '';
    return url;
  }

  follow(state) {
    const url = Session.address(state).href;
    if (url !== location.href) history.replaceState(null, '', url);
  }

  // A link that opens the same state; with the memory in the fragment
  // (never sent to a server) when `memory` is given.
  static async link(state, memory) {
    const url = Session.address(state);
    if (memory) url.hash = 'memory=' + await squeeze(memory);
    return url.href;
  }
}
