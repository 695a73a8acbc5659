'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, signIn, Client, MAIL, PASSWORD } = require('./helpers');

let server;
before(async () => { server = await startServer(); });
after(() => server.close());

test('sign-in answers the user record with a new token each time', async () => {
  const first = await signIn(server.url);
  const second = await signIn(server.url, MAIL.toUpperCase(), PASSWORD);
  assert.equal(first.ok, true);
  assert.deepEqual(Object.keys(first.$user), ['uid', 'ke', 'mail', 'auth_token', 'details']);
  assert.equal(first.$user.mail, MAIL);
  assert.equal(typeof JSON.parse(first.$user.details), 'object', 'details travel as JSON text');
  assert.notEqual(first.$user.auth_token, second.$user.auth_token);
  for (const answer of [first, second]) {
    const client = new Client(server.url, answer.$user);
    assert.equal((await client.get(`monitor/${client.ke}`)).status, 200, 'every token stays valid');
  }
});

test('a wrong password or address is "ok" false with a message', async () => {
  for (const [mail, pass] of [[MAIL, 'wrong'], ['someone@else', PASSWORD], [MAIL, '']]) {
    const answer = await signIn(server.url, mail, pass);
    assert.deepEqual(answer, { ok: false, msg: 'Incorrect e-mail address or password.' });
  }
});

test('the base address answers a page that is not JSON to GET', async () => {
  const response = await fetch(server.url);
  assert.equal(response.status, 200);
  assert.match(response.headers.get('content-type'), /text\/html/);
});

test('every other address refuses a missing or wrong token or group key', async () => {
  const client = await Client.signIn(server.url);
  const { token, ke } = client;
  const cases = [
    ['GET', `nottoken/monitor/${ke}`],
    ['GET', `${token}/monitor/wrongke`],
    ['GET', `${token}/monitor`],
    ['POST', `nottoken/configureMonitor/${ke}/front_door`],
    ['GET', `nottoken/hls/${ke}/front_door/s.m3u8`],
    ['GET', `nottoken/icon/${ke}/front_door`],
    ['GET', `nottoken/videos/${ke}/front_door`],
    ['GET', `${token}/definitions/other`],
    ['GET', `admin/nottoken/accounts/${ke}`],
    ['GET', `admin/${token}/accounts/other`],
    ['GET', 'nottoken'],
  ];
  for (const [method, address] of cases) {
    const response = await fetch(`${server.url}${address}`, { method, body: method === 'POST' ? 'data=%7B%7D' : undefined });
    assert.equal(response.status, 401, `${method} ${address}`);
    assert.deepEqual(await response.json(), { ok: false, msg: 'Not Authorized' }, `${method} ${address}`);
  }
});

test('a password change counts from the next sign-in', async () => {
  const client = await Client.signIn(server.url);
  const mismatch = await client.postData(`accounts/${client.ke}/edit`, { mail: MAIL, pass: 'new-one', password_again: 'other' });
  assert.deepEqual(mismatch.json, { ok: false, msg: 'Passwords do not match.' });
  const saved = await client.postData(`accounts/${client.ke}/edit`, {
    mail: MAIL, pass: 'new-one', password_again: 'new-one', details: { lang: 'de_DE' },
  });
  assert.equal(saved.json.ok, true);
  assert.equal((await client.get(`monitor/${client.ke}`)).status, 200, 'the session goes on');
  assert.equal((await signIn(server.url, MAIL, PASSWORD)).ok, false);
  const again = await signIn(server.url, MAIL, 'new-one');
  assert.equal(again.ok, true);
  assert.deepEqual(JSON.parse(again.$user.details), { lang: 'de_DE' });
  assert.equal(server.printablePassword, null, 'the start-up line no longer shows the old password');
});
