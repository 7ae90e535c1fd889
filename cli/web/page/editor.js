// The settings form of `pdfsettings edit --web`. Everything it shows comes
// from the program's API: the fields from the schema, the values from the
// file; every value is put into the page as text (textContent, value),
// never as HTML. The page secret from the page itself goes with every
// request as a header; the one-time code is dropped from the address.
'use strict';

const secret = document.querySelector('meta[name="page-secret"]').content;
history.replaceState(null, '', '/');

let form = null;       // {groups, fields}
let values = {};       // KEY -> value, in the file's order
let defaults = {};
let unknownText = '';
let valid = false;
let checkTimer = null;
let checkNumber = 0;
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
      for (const member of field.members) if (member.required) made[member.key] = defaultFor(member.field);
      return made;
    }
    default: return {joboptions: '0'};
  }
}

function changed() {
  valid = false;
  updateButtons();
  clearTimeout(checkTimer);
  checkTimer = setTimeout(check, 200);
}

// The control for one value; set(v) stores a new value in its parent.
function control(field, value, path, set) {
  const box = el('span', {className: 'control'});
  box.dataset.path = path;
  switch (field.control) {
    case 'number': {
      const input = el('input', {type: 'number', value: String(value)});
      input.step = field.integer ? '1' : 'any';
      if (field.min !== undefined) input.min = String(field.min);
      if (field.max !== undefined) input.max = String(field.max);
      input.dataset.path = path;
      input.addEventListener('input', () => {
        if (input.value === '' || !Number.isFinite(Number(input.value))) {
          localProblems.set(path, 'give a number');
        } else {
          localProblems.delete(path);
          set(Number(input.value));
        }
        changed();
      });
      box.append(input);
      break;
    }
    case 'select': {
      const select = el('select');
      const options = field.options.slice();
      if (!options.some((o) => o === value)) options.push(value);
      for (const option of options) {
        select.append(el('option', {value: String(option), text: String(option), selected: option === value}));
      }
      select.dataset.path = path;
      select.addEventListener('change', () => {
        set(field.numeric ? Number(select.value) : select.value);
        changed();
      });
      box.append(select);
      break;
    }
    case 'checkbox': {
      const input = el('input', {type: 'checkbox', checked: value === 'true'});
      input.dataset.path = path;
      input.addEventListener('change', () => { set(input.checked ? 'true' : 'false'); changed(); });
      box.append(input);
      break;
    }
    case 'name': {
      const input = el('input', {type: 'text', className: 'text', value: String(value)});
      input.addEventListener('input', () => { set(input.value); changed(); });
      box.append(input);
      break;
    }
    case 'string': {
      // A Unicode string is edited as its decoded text.
      const type = value.type || (field.types && field.types[0]) || 'JoboptionsString';
      const decoded = 'decoded' in value;
      const text = decoded ? value.decoded : ('text' in value ? value.text : '');
      const input = el('input', {type: 'text', className: 'text', value: text});
      input.addEventListener('input', () => {
        set(decoded ? {type, decoded: input.value} : {type, text: input.value});
        changed();
      });
      box.append(input);
      break;
    }
    case 'array': {
      const list = el('span', {className: 'sub'});
      value.forEach((item, i) => {
        const itemField = field.items[i] || {control: 'joboptions'};
        list.append(control(itemField, item, path + '[' + i + ']', (v) => { value[i] = v; }));
      });
      box.append(list);
      break;
    }
    case 'list': {
      const list = el('div', {className: 'sub'});
      const redraw = () => {
        list.replaceChildren();
        value.forEach((item, i) => {
          const remove = el('button', {type: 'button', text: 'Remove'});
          remove.addEventListener('click', () => { value.splice(i, 1); redraw(); changed(); });
          list.append(el('div', {}, [control(field.item, item, path + '[' + i + ']', (v) => { value[i] = v; }), remove]));
        });
        const add = el('button', {type: 'button', text: 'Add'});
        add.addEventListener('click', () => { value.push(defaultFor(field.item)); redraw(); changed(); });
        list.append(add);
      };
      redraw();
      box.append(list);
      break;
    }
    case 'dict': {
      const sub = el('div', {className: 'sub'});
      for (const member of field.members) {
        sub.append(row(member.key, member.field, value, path + '/' + member.key, undefined, !member.required));
      }
      for (const key of Object.keys(value)) {
        if (field.members.some((m) => m.key === key)) continue;
        sub.append(row(key, {control: 'joboptions'}, value, path + '/' + key, undefined, true));
      }
      box.append(sub);
      break;
    }
    default: {
      const input = el('input', {type: 'text', className: 'text', value: shown(value)});
      input.addEventListener('input', () => { set({joboptions: input.value}); changed(); });
      box.append(input);
    }
  }
  return box;
}

// One key of a dictionary (the settings or a nested one): its control,
// its default and "reset to default", its failures.
function row(key, field, holder, path, defaultValue, removable) {
  const line = el('div', {className: 'row'});
  line.dataset.path = path;
  const cell = el('div');
  const redraw = () => line.replaceWith(row(key, field, holder, path, defaultValue, removable));
  if (key in holder) {
    cell.append(control(field, holder[key], path, (v) => { holder[key] = v; }));
    if (defaultValue !== undefined) {
      cell.append(el('span', {className: 'default', text: 'default: ' + shown(defaultValue)}));
      const reset = el('button', {type: 'button', text: 'Reset to default'});
      reset.addEventListener('click', () => {
        holder[key] = structuredClone(defaultValue); localProblems.clear(); redraw(); changed();
      });
      cell.append(reset);
    }
    if (removable) {
      const remove = el('button', {type: 'button', text: 'Remove'});
      remove.addEventListener('click', () => { delete holder[key]; redraw(); changed(); });
      cell.append(remove);
    }
  } else {
    cell.append(el('span', {className: 'absent', text: 'not in the file'}));
    if (defaultValue !== undefined) cell.append(el('span', {className: 'default', text: 'default: ' + shown(defaultValue)}));
    const add = el('button', {type: 'button', text: 'Set'});
    add.addEventListener('click', () => {
      holder[key] = defaultValue !== undefined ? structuredClone(defaultValue) : defaultFor(field);
      redraw(); changed();
    });
    cell.append(add);
  }
  cell.append(el('span', {className: 'failure'}));
  line.append(el('label', {text: key}), cell);
  return line;
}

function render() {
  const main = document.getElementById('form');
  main.replaceChildren();
  for (const group of form.groups) {
    const set = el('fieldset', {}, [el('legend', {text: group.name})]);
    for (const key of group.keys) {
      set.append(row(key, form.fields[key], values, key, defaults[key], true));
    }
    main.append(set);
  }
  const unknown = el('textarea', {value: unknownText});
  unknown.id = 'unknown';
  unknown.addEventListener('input', () => { unknownText = unknown.value; changed(); });
  main.append(el('fieldset', {}, [
    el('legend', {text: 'Keys the schema does not know (joboptions text, one /Key value a line)'}),
    unknown]));
}

// Shows each failure beside the field it names (or the nearest enclosing
// one), the rest at the top.
function showFailures(result) {
  for (const node of document.querySelectorAll('.failure')) node.textContent = '';
  const general = document.getElementById('general-failures');
  general.replaceChildren();
  const place = (path, message) => {
    let at = path;
    for (;;) {
      const line = [...document.querySelectorAll('.row')].find((r) => r.dataset.path === at);
      if (line) {
        const slot = line.querySelector(':scope > div > .failure');
        slot.textContent = (slot.textContent ? slot.textContent + '; ' : '') +
            (at === path ? '' : path + ': ') + message;
        return;
      }
      const cut = Math.max(at.lastIndexOf('/'), at.lastIndexOf('['));
      if (cut <= 0) break;
      at = at.slice(0, cut);
    }
    general.append(el('li', {text: (path ? path + ': ' : '') + message}));
  };
  for (const failure of result.failures || []) place(failure.FileKey || failure.Key, failure.Message || failure.ErrorMsg);
  for (const problem of result.problems || []) place('', problem);
  for (const [path, message] of localProblems) place(path, message);
  if (result.error) place('', result.error);
}

function request(overwrite) {
  return {settings: values, unknown: unknownText, overwrite: !!overwrite};
}

async function check() {
  const number = ++checkNumber;
  const {json} = await api('POST', '/api/check', request());
  if (number !== checkNumber) return;  // a later change is being checked
  valid = json.valid === true && localProblems.size === 0;
  showFailures(json);
  const count = (json.failures || []).length + (json.problems || []).length + localProblems.size;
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
  if (status === 200) { setStatus('Saved.'); return true; }
  if (status === 409) { setStatus(json.error, true); return false; }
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
  render();
  valid = json.check.valid === true;
  showFailures(json.check);
  setStatus(valid ? 'The settings are valid.' : 'The file has problems: fix them to save.', !valid);
  updateButtons();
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

api('GET', '/api/form').then(({status, json}) => {
  if (status === 200) load(json); else setStatus(json.error || 'The editor refused the page.', true);
});
