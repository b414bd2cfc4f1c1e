// The page's controls: the instrument's language, variant and start screen,
// and one row per quantity of the simulated instrument, built from the
// program's own table (a new quantity gets its row without a change here).
// Every row shows the instrument's value, read back from the program, and
// follows it as the simulation moves it; a change runs the script command
// "set NAME VALUE", the path of --set.

const el = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
};

// Writes a control only when it shows something else (a write costs the
// page a new layout and paint even when nothing changes).
function put(control, property, value) {
  if (control[property] !== value) control[property] = value;
}

// A value of the program (in 1/scale of the unit) for a number field.
const decimals = (scale) => Math.round(Math.log10(scale));

// Days from the date of `clock` ("YYYY-MM-DDTHH:MM:SS") to `date` ("YYYY-MM-DD").
function daysBetween(clock, date) {
  return Math.round((Date.parse(date + 'T00:00:00Z') - Date.parse(clock.slice(0, 10) + 'T00:00:00Z')) / 86400000);
}

// One quantity's row: its controls and how they show a value.
function quantityRow(q, apply) {
  const id = `q-${q.name}`;
  const title = q.unit ? `${q.name} (${q.unit})` : q.name;
  const row = el('div', { className: 'quantity', title: q.meaning || '' });
  const label = el('label', { htmlFor: id, textContent: title });
  row.append(label);
  const shows = [];  // functions(value text, all values) that show the value
  if (q.toggle) {
    const input = el('input', { type: 'checkbox', id, name: q.name });
    input.setAttribute('role', 'switch');
    const text = el('span', { className: 'switch-text' });
    input.addEventListener('change', () => apply(q.choices[input.checked ? 1 : 0]));
    row.append(el('label', { className: 'switch' }, input, el('span', { className: 'track' }), text));
    shows.push((v) => {
      put(input, 'checked', v === q.choices[1]);
      put(text, 'textContent', v);
    });
  } else if (q.form === 'time') {
    // To the minute: the control changes once a minute, not every second,
    // which keeps an idle page idle.
    const input = el('input', { type: 'datetime-local', id, name: q.name, step: 60 });
    input.addEventListener('change', () => { if (input.value) apply(input.value.slice(0, 16) + ':00'); });
    row.append(input, el('span', { className: 'unit', textContent: 'UTC' }));
    shows.push((v) => {
      put(input, 'value', v.slice(0, 16));
    });
  } else if (q.form === 'date') {
    const input = el('input', { type: 'date', id, name: q.name });
    input.addEventListener('change', () => { if (input.value) apply(input.value); });
    const days = el('input', { type: 'number', name: q.name + '_days', step: 1, title: 'days from the device clock' });
    if (q.slider) {
      days.min = q.slider[0];
      days.max = q.slider[1];
    }
    days.addEventListener('change', () => {
      if (days.value !== '') apply((Number(days.value) < 0 ? '' : '+') + Math.trunc(Number(days.value)));
    });
    row.append(input, days, el('span', { className: 'unit', textContent: 'days' }));
    shows.push((v, all) => {
      const isDate = /^\d{4}-\d\d-\d\d$/.test(v);
      put(input, 'value', isDate ? v : '');
      put(days, 'value', isDate && all.clock ? String(daysBetween(all.clock, v)) : '');
    });
  } else if (q.slider) {
    const slider = el('input', { type: 'range', id, name: q.name, min: q.slider[0], max: q.slider[1] });
    const step = 1 / q.scale;
    const number = el('input', { type: 'number', name: q.name + '_number', min: q.slider[0] / q.scale,
                                 max: q.slider[1] / q.scale, step });
    number.setAttribute('aria-label', `${q.name}, exact value`);
    slider.addEventListener('input', () => { number.value = (Number(slider.value) / q.scale).toFixed(decimals(q.scale)); });
    slider.addEventListener('change', () => apply((Number(slider.value) / q.scale).toFixed(decimals(q.scale))));
    number.addEventListener('change', () => {
      if (number.value !== '' && number.checkValidity()) apply(Number(number.value).toFixed(decimals(q.scale)));
      else apply(number.value || '-');  // the program says what it takes
    });
    row.append(slider, number, el('span', { className: 'unit', textContent: q.unit }));
    shows.push((v) => {
      const x = Number(v);
      // A choice in force (fluid "sequence"): the slider and the number say nothing.
      const numeric = v !== '' && Number.isFinite(x);
      slider.classList.toggle('unset', !numeric);
      if (!numeric) {
        put(number, 'value', '');
        return;
      }
      put(slider, 'value', String(Math.round(x * q.scale)));
      put(number, 'value', x.toFixed(decimals(q.scale)));
    });
  }
  if (!q.toggle && q.choices.length > 0) {
    const list = el('select', { name: q.name + '_choice' });
    if (q.slider || q.form !== 'number') list.append(new Option(q.form === 'date' ? 'a date' : 'a number', ''));
    list.append(...q.choices.map((c) => new Option(c, c)));
    if (!q.slider && q.form === 'number') list.id = id;
    list.addEventListener('change', () => { if (list.value) apply(list.value); });
    row.append(list);
    shows.push((v) => put(list, 'value', q.choices.includes(v) ? v : ''));
  }
  return { row, show: (v, all) => {
    // A control that is being used is left alone.
    if (row.contains(document.activeElement) && document.activeElement !== document.body) return;
    for (const s of shows) s(v, all);
  } };
}

export class Controls {
  // `page` gives: emulator() (the running Emulator), run(script), setLanguage(code),
  // restart({variant, screen}), quantitySet(name, text), message(text).
  constructor(page) {
    this.page = page;
    this.rows = new Map();
    this.values = {};
    this.form = document.getElementById('instrument');
    this.form.addEventListener('submit', (e) => e.preventDefault());
    this.form.elements.language.addEventListener('change', () => page.setLanguage(this.form.elements.language.value));
    this.form.elements.variant.addEventListener('change', () => page.restart({ variant: this.form.elements.variant.value }));
    this.form.elements.screen.addEventListener('change', () => page.restart({ screen: this.form.elements.screen.value }));
    document.getElementById('restart').addEventListener('click', () => page.restart({}));
  }

  // Builds the quantity rows from the program's table (once).
  build(table) {
    if (this.rows.size > 0) return;
    const box = document.getElementById('quantities');
    for (const q of table) {
      const r = quantityRow(q, (text) => this.page.quantitySet(q.name, text));
      this.rows.set(q.name, r);
      box.append(r.row);
    }
  }

  // Shows the instrument's values now; only what changed is touched.
  follow(emulator) {
    const values = emulator.quantities();
    for (const [name, r] of this.rows) {
      if (values[name] !== undefined && values[name] !== this.values[name]) r.show(values[name], values);
    }
    // The date in days moves with the clock.
    if (values.clock !== this.values.clock && this.rows.has('calibration_due')) {
      this.rows.get('calibration_due').show(values.calibration_due, values);
    }
    this.values = values;
    const f = this.form.elements;
    const language = emulator.language();
    if (document.activeElement !== f.language) put(f.language, 'value', language);
    const variant = emulator.variant();
    if (document.activeElement !== f.variant) put(f.variant, 'value', variant);
    return values;
  }

  // Shows the values again, whether they changed or not (a new instance).
  refresh(emulator) {
    this.values = {};
    this.follow(emulator);
  }

  showStartScreen(screen) { this.form.elements.screen.value = screen; }
}
