'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { io } = require('socket.io-client');
const { startServer, Client } = require('./helpers');

let server;
let client;
before(async () => {
  server = await startServer({ testControl: true, basePath: '/nvr/' });
  client = await Client.signIn(server.url);
});
after(() => server.close());

async function addFault(fault) {
  const response = await fetch(`${server.url}__test/faults`, { method: 'POST', body: JSON.stringify(fault) });
  assert.equal(response.status, 200, await response.clone().text());
}

test('a status, a non-JSON body, a delay, a cut and no answer, each for its path', async () => {
  const monitors = `monitor/${client.ke}`;
  await addFault({ path: monitors, status: 500, body: '{"ok":false}', times: 1 });
  const failed = await client.get(monitors);
  assert.deepEqual([failed.status, failed.text], [500, '{"ok":false}']);
  assert.equal((await client.get(monitors)).status, 200, 'times: 1 applies once');

  await addFault({ path: `logs/${client.ke}`, nonJson: true });
  const page = await client.get(`logs/${client.ke}`);
  assert.deepEqual([page.status, page.json], [200, undefined]);
  assert.match(page.type, /text\/html/);

  await addFault({ path: `api/${client.ke}/*`, delayMs: 300 });
  const started = Date.now();
  assert.equal((await client.get(`api/${client.ke}/list`)).json.ok, true, 'a delay alone still answers');
  assert.ok(Date.now() - started >= 290);

  await addFault({ path: '', method: 'POST', cut: true, times: 1 });
  await assert.rejects(fetch(`${server.url}?json=true`, { method: 'POST', body: 'mail=a&pass=b' }));

  await addFault({ path: `permissions/${client.ke}`, noAnswer: true });
  await assert.rejects(fetch(client.address(`permissions/${client.ke}`), { signal: AbortSignal.timeout(300) }), /timeout|aborted/i);

  const listed = await (await fetch(`${server.url}__test/faults`)).json();
  assert.equal(listed.faults.length, 3);
  assert.equal((await fetch(`${server.url}__test/faults`, { method: 'DELETE' })).status, 200);
  assert.equal((await client.get(`logs/${client.ke}`)).status, 200);
  assert.ok(Array.isArray((await client.get(`logs/${client.ke}`)).json));
});

test('revoked sessions are refused with 401 until the next sign-in; only DELETE revokes', async () => {
  const revoked = await Client.signIn(server.url);
  const { mid } = (await revoked.get(`monitor/${revoked.ke}`)).json[0];
  assert.equal((await fetch(`${server.url}__test/sessions`, { method: 'POST' })).status, 405);
  assert.equal((await revoked.get(`monitor/${revoked.ke}`)).status, 200);
  assert.equal((await fetch(`${server.url}__test/sessions`, { method: 'DELETE' })).status, 200);
  assert.equal((await revoked.get(`monitor/${revoked.ke}`)).status, 401);
  assert.equal((await revoked.get(`hls/${revoked.ke}/${mid}/s.m3u8`)).status, 401);
  const again = await Client.signIn(server.url);
  assert.equal((await again.get(`monitor/${again.ke}`)).status, 200);
  client = again; // the other tests go on with a live sign-in
});

test('a fault with endOpen cuts off the matching streams under way, and only those', { timeout: 30000 }, async () => {
  const [first, second] = (await client.get(`monitor/${client.ke}`)).json;
  const open = async (mid) => (await fetch(client.address(`mjpeg/${client.ke}/${mid}`))).body.getReader();
  const cutOff = await open(first.mid);
  const untouched = await open(second.mid);
  await cutOff.read(); // sending
  await addFault({ path: `mjpeg/${client.ke}/${first.mid}`, status: 404, endOpen: true });
  const ended = async () => {
    try {
      while (!(await cutOff.read()).done);
    } catch { /* cut off mid-body */ }
    return true;
  };
  assert.equal(await ended(), true);
  assert.equal((await untouched.read()).done, false);
  await untouched.cancel();
  assert.equal((await client.get(`mjpeg/${client.ke}/${first.mid}`)).status, 404, 'new requests get the fault');
  assert.equal((await fetch(`${server.url}__test/faults`, { method: 'DELETE' })).status, 200);
});

test('dropping the sockets ends every real-time connection', async () => {
  const origin = new URL(server.url);
  const socket = io(origin.origin, { path: `${origin.pathname}socket.io`, transports: ['websocket'] });
  await new Promise((resolve) => socket.once('connect', resolve));
  const dropped = new Promise((resolve) => socket.once('disconnect', resolve));
  assert.equal((await fetch(`${server.url}__test/sockets`, { method: 'DELETE' })).status, 200);
  assert.equal(await dropped, 'transport close');
  socket.close();
});

test('a fault needs a path and a kind', async () => {
  for (const body of ['{}', '{"path":"x"}', '{"path":"x","status":42}', 'nope']) {
    const response = await fetch(`${server.url}__test/faults`, { method: 'POST', body });
    assert.equal(response.status, 400, body);
  }
});

test('without --test-control there is no fault control', async () => {
  const plain = await startServer();
  try {
    const response = await fetch(`${plain.url}__test/faults`, { method: 'POST', body: '{"path":"","status":500}' });
    assert.equal(response.status, 401);
  } finally {
    await plain.close();
  }
});
