'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { signedInServer, signIn } = require('./helpers');
const definitions = require('../lib/definitions.json');

const demo = signedInServer();

test('API keys: list, create, update and delete', async () => {
  const listed = (await demo.client.get(`api/${demo.client.ke}/list`)).json;
  assert.equal(listed.ok, true);
  assert.equal(listed.keys.length, 2);
  for (const key of listed.keys) {
    assert.equal(typeof key.code, 'string');
    assert.ok(!Number.isNaN(Date.parse(key.time)));
    assert.equal(typeof JSON.parse(key.details), 'object');
  }
  const created = await demo.client.postData(`api/${demo.client.ke}/add`, { code: '', ip: ' 0.0.0.0 ', details: { get_monitors: '1' } });
  assert.equal(created.json.ok, true);
  const code = created.json.api.code;
  assert.equal(code.length, 30);
  const updated = await demo.client.postData(`api/${demo.client.ke}/add`, { code, ip: '127.0.0.1', details: { get_monitors: '0' } });
  assert.equal(updated.json.ok, true);
  const key = (await demo.client.get(`api/${demo.client.ke}/list`)).json.keys.find((item) => item.code === code);
  assert.deepEqual([key.ip, JSON.parse(key.details)], ['127.0.0.1', { get_monitors: '0' }]);
  assert.deepEqual((await demo.client.postData(`api/${demo.client.ke}/add`, { code: 'unknown', ip: '0.0.0.0', details: {} })).json,
    { ok: false, msg: 'API key not found.' });
  assert.equal((await demo.client.post(`api/${demo.client.ke}/delete`, { code })).json.ok, true);
  assert.deepEqual((await demo.client.post(`api/${demo.client.ke}/delete`, { code })).json, { ok: false, msg: 'API key not found.' });
});

test('permission sets: list, save, update and delete', async () => {
  const listed = (await demo.client.get(`permissions/${demo.client.ke}`)).json;
  assert.deepEqual(listed.permissions.map((set) => set.name), ['Viewers', 'Operators']);
  const details = { allmonitors: '0', monitors: ['lobby'], monitor_edit: [], video_view: [], video_delete: [] };
  assert.equal((await demo.client.postData(`permissions/${demo.client.ke}`, { name: ' Night Shift ', details })).json.ok, true);
  assert.equal((await demo.client.postData(`permissions/${demo.client.ke}`, { name: '', details })).json.ok, false);
  const saved = (await demo.client.get(`permissions/${demo.client.ke}`)).json.permissions.find((set) => set.name === 'Night Shift');
  assert.deepEqual(JSON.parse(saved.details), details);
  assert.equal((await demo.client.get(`permissions/${demo.client.ke}/Night%20Shift/delete`)).json.ok, true);
  const missing = await demo.client.get(`permissions/${demo.client.ke}/Night%20Shift/delete`);
  assert.equal(missing.status, 404);
});

test('sub-accounts: register, edit, delete, with the form checks', async () => {
  const path = `accounts/${demo.client.ke}`;
  assert.equal((await demo.client.adminGet(path)).json.accounts.length, 2);
  const checks = [
    [{ mail: '', pass: 'x', password_again: 'x' }, 'An e-mail address is required.'],
    [{ mail: 'new@korvane.local' }, 'A password is required.'],
    [{ mail: 'new@korvane.local', pass: 'x', password_again: 'y' }, 'Passwords do not match.'],
    [{ mail: 'GUARD@korvane.local', pass: 'x', password_again: 'x' }, 'That e-mail address is already in use.'],
  ];
  for (const [record, msg] of checks) assert.deepEqual((await demo.client.adminPostData(`${path}/register`, record)).json, { ok: false, msg });
  const added = await demo.client.adminPostData(`${path}/register`, {
    mail: ' new@korvane.local ', details: { view_logs: '1' }, pass: 'secret', password_again: 'secret',
  });
  assert.equal(added.json.ok, true);
  const { uid } = added.json.user;
  assert.equal((await demo.client.adminPostData(`${path}/edit`, { uid, mail: 'renamed@korvane.local', details: { view_logs: '0' } })).json.ok, true);
  const account = (await demo.client.adminGet(path)).json.accounts.find((item) => item.uid === uid);
  assert.deepEqual(Object.keys(account), ['uid', 'ke', 'mail', 'details'], 'no password is shown');
  assert.deepEqual([account.mail, JSON.parse(account.details)], ['renamed@korvane.local', { view_logs: '0' }]);
  assert.equal((await demo.client.adminPostData(`${path}/delete`, { uid })).json.ok, true);
  assert.deepEqual((await demo.client.adminPostData(`${path}/delete`, { uid })).json, { ok: false, msg: 'Sub-account not found.' });
});

test('the system log holds every shape of "info" and grows with changes', async () => {
  const lines = (await demo.client.get(`logs/${demo.client.ke}`)).json;
  const kinds = new Set(lines.map((line) => {
    if (!('info' in line)) return 'missing';
    if (typeof line.info !== 'string') return Array.isArray(line.info) ? 'array' : typeof line.info;
    if (!line.info.trim()) return 'blank';
    try {
      const parsed = JSON.parse(line.info);
      return `text of ${Array.isArray(parsed) ? 'array' : typeof parsed}`;
    } catch {
      return 'plain text';
    }
  }));
  for (const kind of ['missing', 'array', 'object', 'number', 'blank', 'text of array', 'text of object', 'plain text'])
    assert.ok(kinds.has(kind), kind);
  assert.ok(lines.some((line) => line.mid === ''));
  assert.ok(lines.some((line) => !('time' in line)));
  await demo.client.postData(`configureMonitor/${demo.client.ke}/lobby`, (await demo.client.get(`monitor/${demo.client.ke}/lobby`)).json);
  const [newest] = (await demo.client.get(`logs/${demo.client.ke}`)).json;
  assert.equal(newest.mid, 'lobby');
  assert.equal(JSON.parse(newest.info).msg, 'Monitor Updated');
});

// Every field that the settings screens would show reads a key the records hold.
function fieldNames(section, monitor) {
  const names = [];
  const walk = (block) => {
    for (const item of Array.isArray(block.info) ? block.info : []) {
      if (Array.isArray(item.info)) walk(item);
      else if (('field' in item || 'fieldType' in item) && item.fieldType !== 'btn' && item.name) names.push(item.name);
    }
  };
  for (const block of Object.values(section.blocks)) if (!monitor || block.isSection === true) walk(block);
  return names;
}

test('the settings definitions name the keys of the records served', async () => {
  const answer = (await demo.client.get(`definitions/${demo.client.ke}`)).json;
  assert.deepEqual(Object.keys(answer.definitions), ['Monitor Settings', 'Account Settings']);
  const holds = (record, name) => (name.startsWith('detail=') ? name.slice(7) in JSON.parse(record.details) : name in record);
  for (const monitor of (await demo.client.get(`monitor/${demo.client.ke}`)).json) {
    for (const name of fieldNames(definitions['Monitor Settings'], true)) assert.ok(holds(monitor, name), `${monitor.mid}: ${name}`);
  }
  const { $user: user } = await signIn(demo.server.url);
  for (const name of fieldNames(definitions['Account Settings'], false)) {
    if (name !== 'pass' && name !== 'password_again') assert.ok(holds(user, name), `account: ${name}`);
  }
  const text = JSON.stringify(definitions);
  for (const needle of ['"fieldType":"select"', '"fieldType":"password"', '"fieldType":"textarea"', '"fieldType":"tags"',
    '"fieldType":"number"', '"selector"', '_input', '"isAdvanced":true', '"hidden":true', '"fieldType":"btn"'])
    assert.ok(text.includes(needle), needle);
});
