'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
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
