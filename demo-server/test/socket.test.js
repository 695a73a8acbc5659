'use strict';
const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { io } = require('socket.io-client');
const { startServer, Client } = require('./helpers');

const servers = [];
after(() => Promise.all(servers.map((server) => server.close())));

// Connects as the client does (WebSocket only, path below the base), sends the init and
// collects "f" messages until enough have come or the time is up.
async function collect(server, init, { wait, enough = () => false }) {
  const origin = new URL(server.url);
  const socket = io(origin.origin, { path: `${origin.pathname}socket.io`, transports: ['websocket'], autoConnect: false });
  const messages = [];
  socket.on('f', (message) => messages.push(message));
  const acks = [];
  socket.on('connect', () => socket.emit('f', { f: 'init', ...init }, (answer) => acks.push(answer)));
  socket.connect();
  for (const started = Date.now(); Date.now() - started < wait && !enough(messages);)
    await new Promise((resolve) => setTimeout(resolve, 20));
  socket.disconnect();
  return { messages, acks };
}

for (const basePath of ['/', '/nvr/']) {
  test(`an init with a live token is accepted, then messages follow (base ${basePath})`, async () => {
    const server = await startServer({ basePath });
    servers.push(server);
    const client = await Client.signIn(server.url);
    const kindsOf = (messages) => new Set(messages.slice(1).map((message) => message.f));
    const { messages, acks } = await collect(server, { ke: client.ke, uid: client.user.uid, auth: client.token },
      { wait: 5000, enough: (received) => kindsOf(received).size === 2 });
    assert.deepEqual(messages[0], { f: 'init_success', ke: client.ke, uid: client.user.uid });
    assert.deepEqual(acks, [{ ok: true }]);
    assert.deepEqual(kindsOf(messages), new Set(['monitor_status', 'detector_trigger']));
    for (const message of messages.slice(1)) assert.equal(message.ke, client.ke);
  });
}

test('an init with a wrong token, group key or user id gets no init_success and no messages', async () => {
  const server = await startServer();
  servers.push(server);
  const client = await Client.signIn(server.url);
  const good = { ke: client.ke, uid: client.user.uid, auth: client.token };
  for (const wrong of [{ auth: 'nottoken' }, { ke: 'other' }, { uid: 'other' }]) {
    const { messages, acks } = await collect(server, { ...good, ...wrong }, { wait: 400 });
    assert.deepEqual(messages, [], JSON.stringify(wrong));
    assert.deepEqual(acks, [{ ok: false, msg: 'Not Authorized' }]);
  }
});
