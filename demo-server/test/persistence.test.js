'use strict';
// State survives a restart, --reset starts afresh, everything works below a base path, and the
// command line prints what a newcomer needs.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { startServer, Client, signIn, tempDir, MEDIA_DIR } = require('./helpers');

test('changes survive a restart; --reset starts afresh', async () => {
  const dataDir = tempDir();
  let server = await startServer({ dataDir });
  let client = await Client.signIn(server.url);
  const ke = client.ke;
  const monitor = (await client.get(`monitor/${ke}/lobby`)).json;
  await client.postData(`configureMonitor/${ke}/lobby`, { ...monitor, name: 'Main Lobby' });
  await client.post(`configureMonitor/${ke}/garage/delete`, { data: '{}' });
  await client.postData(`permissions/${ke}`, { name: 'Kept', details: {} });
  await client.postData(`api/${ke}/add`, { code: '', ip: '0.0.0.0', details: {} });
  await client.postData(`accounts/${ke}/edit`, { mail: 'owner@korvane.local', pass: 'changed', password_again: 'changed' });
  await server.close();

  server = await startServer({ dataDir });
  assert.equal((await signIn(server.url, 'owner@korvane.local', 'korvane-demo')).ok, false);
  client = await Client.signIn(server.url, 'owner@korvane.local', 'changed');
  assert.equal(client.ke, ke);
  const monitors = (await client.get(`monitor/${ke}`)).json;
  assert.equal(monitors.find((m) => m.mid === 'lobby').name, 'Main Lobby');
  assert.equal(monitors.some((m) => m.mid === 'garage'), false);
  assert.ok((await client.get(`permissions/${ke}`)).json.permissions.some((set) => set.name === 'Kept'));
  assert.equal((await client.get(`api/${ke}/list`)).json.keys.length, 3);
  assert.equal((await fetch(`${server.url}${client.token}/monitor/${ke}`)).status, 200);
  await server.close();

  server = await startServer({ dataDir, reset: true });
  client = await Client.signIn(server.url);
  assert.notEqual(client.ke, ke);
  assert.equal((await client.get(`monitor/${client.ke}`)).json.length, 8);
  await server.close();
  fs.rmSync(dataDir, { recursive: true });
});

test('a session survives a restart; the state keeps only a hash of its token', async () => {
  const dataDir = tempDir();
  let server = await startServer({ dataDir });
  const client = await Client.signIn(server.url);
  await server.close();
  server = await startServer({ dataDir, port: Number(new URL(client.url).port) });
  assert.equal((await client.get(`monitor/${client.ke}`)).status, 200);
  const forged = new Client(client.url, { ...client.user, auth_token: `${client.token.slice(1)}x` });
  assert.equal((await forged.get(`monitor/${client.ke}`)).status, 401);
  const stateDir = path.join(dataDir, 'state');
  for (const file of fs.readdirSync(stateDir))
    assert.equal(fs.readFileSync(path.join(stateDir, file), 'utf8').includes(client.token), false, file);
  await server.close();
  fs.rmSync(dataDir, { recursive: true });
});

test('everything lies below the base path', async () => {
  const server = await startServer({ basePath: '/nvr/' });
  try {
    assert.match(server.url, /\/nvr\/$/);
    const client = await Client.signIn(server.url);
    const root = new URL(server.url).origin;
    assert.equal((await fetch(`${root}/${client.token}/monitor/${client.ke}`)).status, 404);
    assert.equal((await (await fetch(`${root}/?json=true`, { method: 'POST' })).json()).ok, false);
    assert.equal((await client.get(`monitor/${client.ke}`)).json.length, 8);
    const [video] = (await client.get(`videos/${client.ke}/lobby`, { start: '2000-01-01T00:00:00', end: '2100-01-01T00:00:00' })).json.videos;
    assert.equal((await fetch(`${server.url}${video.href.slice(1)}`, { headers: { Range: 'bytes=0-3' } })).status, 206,
      'hrefs are relative to the base');
    assert.equal((await client.get(`icon/${client.ke}/lobby`)).type, 'image/jpeg');
    assert.ok((await client.adminGet(`accounts/${client.ke}`)).json.ok);
  } finally {
    await server.close();
  }
});

test('the command line prints the address and the demo e-mail and password', async () => {
  const dataDir = tempDir();
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), '--port', '0', '--data-dir', dataDir,
    '--media-dir', MEDIA_DIR, '--base-path', 'demo', '--mail', 'first@korvane.local', '--password', 'open sesame']);
  let output = '';
  child.stdout.on('data', (chunk) => { output += chunk; });
  try {
    while (!output.includes('password:')) {
      assert.equal(child.exitCode, null, output);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const url = /listening on (http:\/\/127\.0\.0\.1:\d+\/demo\/)/.exec(output)[1];
    assert.match(output, /e-mail: +first@korvane\.local\n +password: open sesame\n/);
    assert.equal((await signIn(url, 'first@korvane.local', 'open sesame')).ok, true);
  } finally {
    child.kill('SIGTERM');
    await new Promise((resolve) => child.on('exit', resolve));
    fs.rmSync(dataDir, { recursive: true });
  }
});

test('bad options are refused with the usage text', async () => {
  for (const args of [['--cameras', '33'], ['--base-path', '../x'], ['--port', 'x'], ['--bogus']]) {
    const child = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), ...args]);
    let errors = '';
    child.stderr.on('data', (chunk) => { errors += chunk; });
    const code = await new Promise((resolve) => child.on('exit', resolve));
    assert.equal(code, 2, args.join(' '));
    assert.match(errors, /Usage: node server\.js/);
  }
});
