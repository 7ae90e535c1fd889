// The settings form of `pdfsettings edit --web`. Everything it shows comes
// from the program's API: the fields and the words of each key from the
// schema, the values from the file; every value is put into the page as
// text (textContent, value), never as HTML. The page secret from the page
// itself goes with every request as a header; the one-time code is dropped
// from the address.
//
// Each key shows its label with the key name in small type, its
// description as the field's hint and its unit; "Reset to default" only
// where the value differs from the default. Dictionaries are folded and
// show the members the file has, with "Add member" for the rest; a
// dictionary that may be of several kinds (the elements of
// OtherNamespaces) shows the members of the first kind that has all its
// keys. Changes not yet saved are counted and their rows marked. A message
// beside a field always speaks of the value the field holds now.
'use strict';

const secret = document.querySelector('meta[name="page-secret"]').content;
history.replaceState(null, '', '/');

let form = null;       // {groups, fields, words}
let values = {};       // KEY -> value, in the file's order
let defaults = {};
let unknownText = '';
let savedValues = {};  // KEY -> JSON text of the value last saved
let savedUnknown = '';
let valid = false;
let checkTimer = null;
let checkNumber = 0;
let idNumber = 0;
let lastResult = {};
const localProblems = new Map();  // path -> message found by the page

function el(tag, props = {}, children = []) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(props)) {
    if (name === 'text') node.textContent = value;
    else if (name in node) node[name] = value;
    else node.setAttribute(name, value);
  }
  for (const child of children) node.append(child);
  return node;
}

function newId(prefix) {
  idNumber += 1;
  return prefix + '-' + idNumber;
}

async function api(method, path, body) {
  const init = {method, headers: {'X-Page-Secret': secret}};
  if (body !== undefined) {
    init.headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(body);
  }
  const response = await fetch(path, init);
  let json = {};
  try { json = await response.json(); } catch (e) { json = {error: 'no answer'}; }
  return {status: response.status, json};
}

function setStatus(text, bad) {
  const status = document.getElementById('status');
  status.textContent = text;
  status.className = bad ? 'invalid' : '';
}

// A value in the joboptions form of the program, shown beside a field.
function shown(value) {
  if (value === undefined) return '';
  if (value !== null && typeof value === 'object') {
    if ('joboptions' in value) return value.joboptions;
    if ('decoded' in value) return value.decoded;
    if ('text' in value && 'type' in value) return '(' + value.text + ')';
    if (Array.isArray(value)) return '[' + value.map(shown).join(' ') + ']';
    return '<< ' + Object.entries(value).map(([k, v]) => '/' + k + ' ' + shown(v)).join(' ') + ' >>';
  }
  if (typeof value === 'string' && value !== 'true' && value !== 'false') return '/' + value;
  return String(value);
}

function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

function defaultFor(field) {
  switch (field.control) {
    case 'number': return field.min ?? (field.minexcl !== undefined ? field.minexcl + 1 : 0);
    case 'select': return field.options[0];
    case 'checkbox': return 'false';
    case 'name': return 'None';
    case 'string': return {type: (field.types && field.types[0]) || 'JoboptionsString', text: ''};
    case 'array': return field.items.map(defaultFor);
    case 'list': return [];
    case 'dict': {
      const made = {};
      for (const member of membersOf(field, {})) {
        if (member.required) made[member.key] = defaultFor(member.field);
      }
      return made;
    }
    default: return {joboptions: '0'};
  }
}

// A dictionary's members: for a dictionary of several kinds those of the
// first kind that has every key of value.
function membersOf(field, value) {
  if (!field.alternatives) return field.members;
  const keys = Object.keys(value);
  for (const alternative of field.alternatives) {
    if (keys.every((key) => alternative.members.some((m) => m.key === key))) {
      return alternative.members;
    }
  }
  return field.members;
}

function changed() {
  valid = false;
  setStatus('Checking the changes\u2026', false);
  updateButtons();
  updateMarks();
  clearTimeout(checkTimer);
  checkTimer = setTimeout(check, 200);
}

// The control for one value; set(v) stores a new value in its parent.
// fallback: the standard default of the value, where there is one.
function control(field, value, path, set, fallback, described) {
  const box = el('span', {className: 'control'});
  box.dataset.path = path;
  const describe = (input) => {
    input.dataset.path = path;
    if (described) {
      input.id = described.id;
      if (described.hint) input.setAttribute('aria-describedby', described.hint);
    }
    return input;
  };
  switch (field.control) {
    case 'number': {
      const input = describe(el('input', {type: 'number', value: String(value)}));
      input.step = field.integer ? '1' : 'any';
      if (field.min !== undefined) input.min = String(field.min);
      if (field.max !== undefined) input.max = String(field.max);
      input.addEventListener('input', () => {
        if (input.value === '') {
          localProblems.set(path, 'the field is empty: give a number');
        } else if (!Number.isFinite(Number(input.value))) {
          localProblems.set(path, 'is ' + input.value + ', not a number');
        } else {
          localProblems.delete(path);
          set(Number(input.value));
        }
        forget(path);
        changed();
      });
      box.append(input);
      if (described && described.unit) box.append(el('span', {className: 'unit', text: described.unit}));
      break;
    }
    case 'select': {
      const select = describe(el('select'));
      const options = field.options.slice();
      if (!options.some((o) => o === value)) options.push(value);
      for (const option of options) {
        select.append(el('option', {value: String(option), text: String(option), selected: option === value}));
      }
      select.addEventListener('change', () => {
        set(field.numeric ? Number(select.value) : select.value);
        forget(path);
        changed();
      });
      box.append(select);
      if (described && described.unit) box.append(el('span', {className: 'unit', text: described.unit}));
      break;
    }
    case 'checkbox': {
      const input = describe(el('input', {type: 'checkbox', checked: value === 'true'}));
      input.addEventListener('change', () => { set(input.checked ? 'true' : 'false'); forget(path); changed(); });
      box.append(input);
      break;
    }
    case 'name': {
      const input = describe(el('input', {type: 'text', className: 'text', value: String(value)}));
      input.addEventListener('input', () => { set(input.value); forget(path); changed(); });
      box.append(input);
      break;
    }
    case 'string': {
      // A Unicode string is edited as its decoded text.
      const type = value.type || (field.types && field.types[0]) || 'JoboptionsString';
      const decoded = 'decoded' in value;
      const text = decoded ? value.decoded : ('text' in value ? value.text : '');
      const input = describe(el('input', {type: 'text', className: 'text', value: text}));
      input.addEventListener('input', () => {
        set(decoded ? {type, decoded: input.value} : {type, text: input.value});
        forget(path);
        changed();
      });
      box.append(input);
      break;
    }
    case 'array': {
      const list = el('span', {className: 'sub items'});
      value.forEach((item, i) => {
        const itemField = field.items[i] || {control: 'joboptions'};
        const itemFallback = Array.isArray(fallback) ? fallback[i] : undefined;
        const label = (described ? described.label + ', ' : '') + 'value ' + (i + 1);
        const input = control(itemField, item, path + '[' + i + ']', (v) => { value[i] = v; }, itemFallback);
        for (const node of input.querySelectorAll('input, select')) node.setAttribute('aria-label', label);
        list.append(input);
      });
      box.append(list);
      if (described && described.unit) box.append(el('span', {className: 'unit', text: described.unit}));
      break;
    }
    case 'list': {
      const list = el('div', {className: 'sub'});
      const redraw = () => {
        list.replaceChildren();
        value.forEach((item, i) => {
          const itemPath = path + '[' + i + ']';
          const remove = el('button', {type: 'button', text: 'Remove element ' + (i + 1)});
          remove.addEventListener('click', () => { value.splice(i, 1); redraw(); changed(); });
          const element = el('div', {className: 'element'}, [
            el('span', {className: 'element-name', text: 'Element ' + (i + 1)}),
            control(field.item, item, itemPath, (v) => { value[i] = v; }),
            remove]);
          element.dataset.path = itemPath;
          list.append(element);
        });
        list.append(addElement(field.item, value, redraw));
      };
      redraw();
      box.append(list);
      break;
    }
    case 'dict':
      box.append(dictionary(field, value, path, fallback));
      break;
    default: {
      const input = describe(el('input', {type: 'text', className: 'text', value: shown(value)}));
      input.addEventListener('input', () => { set({joboptions: input.value}); forget(path); changed(); });
      box.append(input);
    }
  }
  return box;
}

// "Add element": for a list of dictionaries of several kinds, the kind to
// add is chosen first.
function addElement(field, list, redraw) {
  const box = el('span', {className: 'add'});
  let kind = null;
  if (field.control === 'dict' && field.alternatives) {
    kind = el('select', {'aria-label': 'Kind of element to add'});
    for (const alternative of field.alternatives) {
      kind.append(el('option', {value: alternative.type, text: alternative.type}));
    }
    box.append(kind);
  }
  const add = el('button', {type: 'button', text: 'Add element'});
  add.addEventListener('click', () => {
    if (kind) {
      const alternative = field.alternatives.find((a) => a.type === kind.value);
      const made = {};
      for (const member of alternative.members) if (member.required) made[member.key] = defaultFor(member.field);
      list.push(made);
    } else {
      list.push(defaultFor(field));
    }
    redraw();
    changed();
  });
  box.append(add);
  return box;
}

// A dictionary, folded: the members the value has, and "Add member" for
// the others.
function dictionary(field, value, path, fallback) {
  const details = el('details', {className: 'dict'});
  const summary = el('summary');
  const body = el('div', {className: 'sub'});
  details.append(summary, body);
  const draw = (focusKey) => {
    body.replaceChildren();
    const members = membersOf(field, value);
    const inValue = members.filter((m) => m.key in value);
    summary.textContent = inValue.length + ' of ' + members.length + ' members in the file';
    for (const member of inValue) {
      const memberFallback = fallback && typeof fallback === 'object' ? fallback[member.key] : undefined;
      body.append(row(member.key, member.field, value, path + '/' + member.key, memberFallback,
                      !member.required, member.words, () => draw()));
    }
    for (const key of Object.keys(value)) {
      if (members.some((m) => m.key === key)) continue;
      body.append(row(key, {control: 'joboptions'}, value, path + '/' + key, undefined, true, null, () => draw()));
    }
    const absent = members.filter((m) => !(m.key in value));
    if (absent.length > 0) {
      const choice = el('select', {'aria-label': 'Member to add'});
      for (const member of absent) {
        const label = member.words ? member.words.label + ' (' + member.key + ')' : member.key;
        choice.append(el('option', {value: member.key, text: label}));
      }
      const add = el('button', {type: 'button', text: 'Add member'});
      add.addEventListener('click', () => {
        const member = absent.find((m) => m.key === choice.value);
        const memberFallback = fallback && typeof fallback === 'object' ? fallback[member.key] : undefined;
        value[member.key] = memberFallback !== undefined ? structuredClone(memberFallback) : defaultFor(member.field);
        draw(member.key);
        changed();
      });
      body.append(el('div', {className: 'add'}, [choice, add]));
    }
    if (focusKey) {
      const added = body.querySelector('[data-path="' + CSS.escape(path + '/' + focusKey) + '"] input, ' +
                                      '[data-path="' + CSS.escape(path + '/' + focusKey) + '"] select');
      if (added) added.focus();
    }
    showFailures(lastResult);
  };
  draw();
  return details;
}

// One key of a dictionary (the settings or a nested one): its label, key
// name and hint, its control and unit, "Reset to default" where it differs
// from the default, and its failures.
function row(key, field, holder, path, defaultValue, removable, words, removed) {
  const line = el('div', {className: 'row'});
  line.dataset.path = path;
  line.dataset.key = key;
  const redraw = () => line.replaceWith(row(key, field, holder, path, defaultValue, removable, words, removed));
  const head = el('div', {className: 'head'});
  const cell = el('div', {className: 'cell'});
  const id = newId('field');
  const hintId = words ? newId('hint') : null;
  const name = el('code', {className: 'key', text: key});
  if (key in holder) {
    const label = el('label', {text: words ? words.label : key, htmlFor: id});
    head.append(label, name);
    const described = {id, hint: hintId, unit: words && words.unit, label: words ? words.label : key};
    cell.append(control(field, holder[key], path, (v) => { holder[key] = v; }, defaultValue, described));
    const actions = el('span', {className: 'actions'});
    if (defaultValue !== undefined) {
      const reset = el('button', {type: 'button', text: 'Reset to default'});
      reset.title = 'default: ' + shown(defaultValue);
      reset.addEventListener('click', () => {
        holder[key] = structuredClone(defaultValue);
        clearLocal(path);
        redraw();
        changed();
      });
      actions.append(reset);
      line.mark = () => { reset.hidden = same(holder[key], defaultValue) && !hasLocal(path); };
    }
    if (removable) {
      const remove = el('button', {type: 'button', text: 'Remove'});
      remove.setAttribute('aria-label', 'Remove ' + (words ? words.label : key));
      remove.addEventListener('click', () => {
        delete holder[key];
        clearLocal(path);
        if (removed) removed(); else redraw();
        changed();
      });
      actions.append(remove);
    }
    cell.append(actions);
  } else {
    head.append(el('span', {className: 'label', text: words ? words.label : key}), name);
    const absent = el('span', {className: 'absent', text: 'not in the file'});
    cell.append(absent);
    if (defaultValue !== undefined) cell.append(el('span', {className: 'default', text: 'default: ' + shown(defaultValue)}));
    const add = el('button', {type: 'button', text: 'Set'});
    add.setAttribute('aria-label', 'Set ' + (words ? words.label : key));
    add.addEventListener('click', () => {
      holder[key] = defaultValue !== undefined ? structuredClone(defaultValue) : defaultFor(field);
      const made = row(key, field, holder, path, defaultValue, removable, words, removed);
      line.replaceWith(made);
      const input = made.querySelector('input, select, summary');
      if (input) input.focus();
      changed();
    });
    cell.append(add);
  }
  if (words) cell.append(el('p', {className: 'hint', id: hintId, text: words.description}));
  cell.append(el('span', {className: 'failure'}));
  line.append(head, cell);
  if (line.mark) line.mark();
  return line;
}

function hasLocal(path) {
  for (const at of localProblems.keys()) if (at === path || at.startsWith(path + '/') || at.startsWith(path + '[')) return true;
  return false;
}

function clearLocal(path) {
  for (const at of [...localProblems.keys()]) {
    if (at === path || at.startsWith(path + '/') || at.startsWith(path + '[')) localProblems.delete(at);
  }
}

// The server's failures of a value that has just changed speak of the old
// value: they go until the next check.
function forget(path) {
  if (!lastResult.failures) return;
  lastResult = Object.assign({}, lastResult, {
    failures: lastResult.failures.filter((f) => (f.FileKey || f.Key) !== path)});
  showFailures(lastResult);
}

function render() {
  const main = document.getElementById('form');
  main.replaceChildren();
  for (const group of form.groups) {
    const set = el('fieldset', {}, [el('legend', {text: group.name})]);
    for (const key of group.keys) {
      set.append(row(key, form.fields[key], values, key, defaults[key], true, form.words[key]));
    }
    main.append(set);
  }
  const unknown = el('textarea', {value: unknownText});
  unknown.id = 'unknown';
  unknown.addEventListener('input', () => { unknownText = unknown.value; changed(); });
  main.append(el('fieldset', {}, [
    el('legend', {}, [el('label', {htmlFor: 'unknown', text: 'Keys the schema does not know (joboptions text, one /Key value a line)'})]),
    unknown]));
  applyFilter();
}

// The rows of top-level keys that differ from the file as last saved are
// marked, and counted in the header; each "Reset to default" shows only
// where its value is not the default.
function updateMarks() {
  let count = 0;
  for (const line of document.querySelectorAll('#form > fieldset > .row')) {
    const key = line.dataset.key;
    const differs = JSON.stringify(values[key]) !== savedValues[key] || hasLocal(key);
    line.classList.toggle('unsaved', differs);
    if (differs) count += 1;
  }
  const unknownDiffers = unknownText !== savedUnknown;
  document.getElementById('unknown')?.classList.toggle('unsaved', unknownDiffers);
  if (unknownDiffers) count += 1;
  for (const line of document.querySelectorAll('.row')) if (line.mark) line.mark();
  const badge = document.getElementById('unsaved');
  badge.textContent = count === 0 ? '' : count + (count === 1 ? ' unsaved change' : ' unsaved changes');
  badge.hidden = count === 0;
}

function remember() {
  savedValues = {};
  for (const key of Object.keys(form.fields)) savedValues[key] = JSON.stringify(values[key]);
  savedUnknown = unknownText;
}

function applyFilter() {
  const words = document.getElementById('filter').value.trim().toLowerCase();
  for (const set of document.querySelectorAll('#form > fieldset')) {
    let shownRows = 0;
    for (const line of set.querySelectorAll(':scope > .row')) {
      const label = (form.words[line.dataset.key] || {}).label || '';
      const match = words === '' || line.dataset.key.toLowerCase().includes(words) ||
                    label.toLowerCase().includes(words);
      line.hidden = !match;
      if (match) shownRows += 1;
    }
    if (set.querySelector(':scope > .row')) set.hidden = shownRows === 0;
  }
}

// Shows each failure beside the field it names (or the nearest enclosing
// one), the rest at the top. A field with a problem the page found shows
// that one alone: the server's speaks of a value the field no longer holds.
// Answers the number of fields with problems.
function showFailures(result) {
  for (const node of document.querySelectorAll('.failure')) node.textContent = '';
  const general = document.getElementById('general-failures');
  general.replaceChildren();
  const places = new Set();
  const place = (path, message) => {
    let at = path;
    for (;;) {
      const line = [...document.querySelectorAll('.row')].find((r) => r.dataset.path === at);
      if (line) {
        const slot = line.querySelector(':scope > .cell > .failure');
        slot.textContent = (slot.textContent ? slot.textContent + '; ' : '') +
            (at === path ? '' : path + ': ') + message;
        places.add(path);
        return;
      }
      const cut = Math.max(at.lastIndexOf('/'), at.lastIndexOf('['));
      if (cut <= 0) break;
      at = at.slice(0, cut);
    }
    general.append(el('li', {text: (path ? path + ': ' : '') + message}));
    places.add(path + '\n' + message);
  };
  for (const failure of result.failures || []) {
    const path = failure.FileKey || failure.Key;
    if (localProblems.has(path)) continue;
    place(path, failure.Message || failure.ErrorMsg);
  }
  for (const problem of result.problems || []) place('', problem);
  for (const [path, message] of localProblems) place(path, message);
  if (result.error) place('', result.error);
  return places.size;
}

function request(overwrite) {
  return {settings: values, unknown: unknownText, overwrite: !!overwrite};
}

async function check() {
  const number = ++checkNumber;
  const {json} = await api('POST', '/api/check', request());
  if (number !== checkNumber) return;  // a later change is being checked
  lastResult = json;
  valid = json.valid === true && localProblems.size === 0;
  const count = showFailures(json);
  setStatus(valid ? 'The settings are valid.' : (json.error || count + (count === 1 ? ' problem' : ' problems') + ': the settings cannot be saved until they are fixed.'), !valid);
  updateButtons();
}

function updateButtons() {
  document.getElementById('save').disabled = !valid;
  document.getElementById('save-close').disabled = !valid;
}

async function save(overwrite) {
  clearTimeout(checkTimer);
  const {status, json} = await api('POST', '/api/save', request(overwrite));
  document.getElementById('conflict').hidden = status !== 409;
  if (status === 200) {
    remember();
    updateMarks();
    setStatus('Saved.');
    return true;
  }
  if (status === 409) { setStatus(json.error, true); return false; }
  lastResult = json;
  showFailures(json);
  setStatus(json.error || 'Not saved: the settings are not valid.', true);
  return false;
}

function load(json) {
  form = json.form;
  values = json.values;
  defaults = json.defaults;
  unknownText = json.unknown;
  localProblems.clear();
  document.getElementById('file').textContent = json.file;
  remember();
  render();
  valid = json.check.valid === true;
  lastResult = json.check;
  showFailures(json.check);
  setStatus(valid ? 'The settings are valid.' : 'The file has problems: fix them to save.', !valid);
  updateButtons();
  updateMarks();
}

document.getElementById('save').addEventListener('click', () => save(false));
document.getElementById('save-close').addEventListener('click', async () => {
  if (!(await save(false))) return;
  await api('POST', '/api/close', {});
  document.getElementById('form').replaceChildren();
  setStatus('Saved; the editor has stopped. You may close this page.');
  document.getElementById('actions').hidden = true;
});
document.getElementById('overwrite').addEventListener('click', () => save(true));
document.getElementById('reload').addEventListener('click', async () => {
  const {status, json} = await api('POST', '/api/reload', {});
  document.getElementById('conflict').hidden = true;
  if (status === 200) load(json); else setStatus(json.error, true);
});
document.getElementById('filter').addEventListener('input', applyFilter);

api('GET', '/api/form').then(({status, json}) => {
  if (status === 200) load(json); else setStatus(json.error || 'The editor refused the page.', true);
});
