'use strict';
// Administration: API keys, sub-accounts, permission sets, the account's own settings, the
// system log and the settings definitions.
const { randomId } = require('../ids');
const { hashPassword } = require('../passwords');
const { isObject } = require('../monitors');
const { HttpError } = require('../router');
const { FormError } = require('../http_util');
const definitions = require('../definitions.json');

// "details" sent as an object or as JSON text of one; anything else is refused.
function detailsObject(value) {
  if (isObject(value)) return value;
  if (typeof value === 'string') {
    try {
      const parsed = JSON.parse(value);
      if (isObject(parsed)) return parsed;
    } catch { /* refused below */ }
  }
  throw new FormError('"details" must be an object.');
}

function withDetailsText(record) {
  return { ...record, details: JSON.stringify(record.details) };
}

// A new password from a form record: undefined when none is sent, else checked against its
// confirmation. Returns the refusal text, or null.
function passwordProblem(record, required) {
  const pass = record.pass;
  if (pass === undefined || pass === '') return required ? 'A password is required.' : null;
  if (typeof pass !== 'string') return 'The password must be text.';
  if (pass !== record.password_again) return 'Passwords do not match.';
  return null;
}

// GET api/ke/list, POST api/ke/add with "data", POST api/ke/delete with "code".
async function api(ctx) {
  const { store } = ctx.server;
  const keys = store.get('apiKeys');
  const [action, ...extra] = ctx.rest;
  if (extra.length) return false;
  if (action === 'list') {
    ctx.expect('GET');
    return ctx.json({ ok: true, keys: keys.map(withDetailsText) });
  }
  if (action === 'add') {
    const record = await ctx.data();
    const details = detailsObject(record.details ?? {});
    const ip = typeof record.ip === 'string' ? record.ip.trim() : '';
    if (!ip) return ctx.decline('Enter the addresses the key may be used from (0.0.0.0 for any).');
    if (record.code) {
      const key = keys.find((item) => item.code === record.code);
      if (!key) return ctx.decline('API key not found.');
      Object.assign(key, { ip, details });
      store.save('apiKeys');
      return ctx.json({ ok: true, msg: 'API key updated.', api: withDetailsText(key) });
    }
    const { user } = ctx.server.auth.account;
    const key = { ke: ctx.ke, uid: user.uid, code: randomId(30), ip, time: new Date().toISOString(), details };
    keys.push(key);
    store.save('apiKeys');
    return ctx.json({ ok: true, msg: 'API key created.', api: withDetailsText(key) });
  }
  if (action === 'delete') {
    const code = (await ctx.form()).get('code');
    const index = keys.findIndex((item) => item.code === code);
    if (!code || index < 0) return ctx.decline('API key not found.');
    keys.splice(index, 1);
    store.save('apiKeys');
    return ctx.json({ ok: true, msg: 'API key deleted.' });
  }
  return false;
}

// GET permissions/ke, POST permissions/ke with "data" {name, details},
// GET permissions/ke/name/delete.
async function permissions(ctx) {
  const { store } = ctx.server;
  const sets = store.get('permissions');
  const [name, action, ...extra] = ctx.rest;
  if (name === undefined) {
    if (ctx.method === 'GET') return ctx.json({ ok: true, permissions: sets.map(withDetailsText) });
    const record = await ctx.data();
    const setName = typeof record.name === 'string' ? record.name.trim() : '';
    if (!setName) return ctx.decline('A permission set needs a name.');
    const details = detailsObject(record.details ?? {});
    const existing = sets.find((set) => set.name === setName);
    if (existing) existing.details = details;
    else sets.push({ ke: ctx.ke, name: setName, details });
    store.save('permissions');
    return ctx.json({ ok: true, msg: existing ? 'Permission set updated.' : 'Permission set added.' });
  }
  if (action !== 'delete' || extra.length) return false;
  ctx.expect('GET');
  const index = sets.findIndex((set) => set.name === name);
  if (index < 0) throw new HttpError(404, 'Permission set not found.');
  sets.splice(index, 1);
  store.save('permissions');
  return ctx.json({ ok: true, msg: 'Permission set deleted.' });
}

// POST accounts/ke/edit with "data": the signed-in account's own settings. A new password is
// taken only with its confirmation and counts from the next sign-in.
async function accounts(ctx) {
  const { store, systemLog } = ctx.server;
  if (ctx.rest.length !== 1 || ctx.rest[0] !== 'edit') return false;
  const record = await ctx.data();
  const account = store.get('account');
  const problem = passwordProblem(record, false);
  if (problem) return ctx.decline(problem);
  const mail = record.mail === undefined ? account.user.mail : String(record.mail).trim();
  if (!mail) return ctx.decline('The e-mail address must not be empty.');
  if (store.get('subAccounts').some((sub) => sub.mail.toLowerCase() === mail.toLowerCase()))
    return ctx.decline('That e-mail address is already in use.');
  account.user.mail = mail;
  if (record.details !== undefined) account.user.details = detailsObject(record.details);
  if (record.pass) account.password = hashPassword(record.pass);
  store.save('account');
  systemLog.add(ctx.ke, '', { type: 'info', msg: record.pass ? 'Account settings and password changed' : 'Account settings changed' });
  return ctx.json({ ok: true, msg: 'Account settings saved.' });
}

// GET admin/token/accounts/ke; POST admin/token/accounts/ke/register|edit|delete with "data".
async function adminAccounts(ctx) {
  const { store } = ctx.server;
  const subs = store.get('subAccounts');
  const [action, ...extra] = ctx.rest;
  if (extra.length) return false;
  const listed = (sub) => ({ uid: sub.uid, ke: sub.ke, mail: sub.mail, details: JSON.stringify(sub.details) });
  if (action === undefined) {
    ctx.expect('GET');
    return ctx.json({ ok: true, accounts: subs.map(listed) });
  }
  if (!['register', 'edit', 'delete'].includes(action)) return false;
  const record = await ctx.data();
  const sub = action === 'register' ? null : subs.find((item) => item.uid === record.uid);
  if (action !== 'register' && !sub) return ctx.decline('Sub-account not found.');
  if (action === 'delete') {
    subs.splice(subs.indexOf(sub), 1);
    store.save('subAccounts');
    return ctx.json({ ok: true, msg: 'Sub-account deleted.' });
  }
  const mail = typeof record.mail === 'string' ? record.mail.trim() : '';
  if (!mail) return ctx.decline('An e-mail address is required.');
  const taken = mail.toLowerCase() === ctx.server.auth.account.user.mail.toLowerCase() ||
    subs.some((item) => item !== sub && item.mail.toLowerCase() === mail.toLowerCase());
  if (taken) return ctx.decline('That e-mail address is already in use.');
  const problem = passwordProblem(record, action === 'register');
  if (problem) return ctx.decline(problem);
  const details = detailsObject(record.details ?? {});
  if (sub) {
    Object.assign(sub, { mail, details });
    if (record.pass) sub.password = hashPassword(record.pass);
  } else {
    subs.push({ uid: randomId(8), ke: ctx.ke, mail, details, password: hashPassword(record.pass) });
  }
  store.save('subAccounts');
  return ctx.json({ ok: true, msg: sub ? 'Sub-account updated.' : 'Sub-account added.', user: listed(sub || subs[subs.length - 1]) });
}

// GET logs/ke: the system log, newest first.
async function logs(ctx) {
  ctx.expect('GET');
  if (ctx.rest.length) return false;
  return ctx.json(ctx.server.systemLog.lines);
}

// GET definitions/ke: the settings definitions document.
async function definitionsRoute(ctx) {
  ctx.expect('GET');
  if (ctx.rest.length) return false;
  return ctx.json({ ok: true, definitions });
}

module.exports = {
  adminRoutes: { api, permissions, accounts, logs, definitions: definitionsRoute },
  accountAdminRoutes: { accounts: adminAccounts },
};
