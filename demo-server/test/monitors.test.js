'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { signedInServer, startServer, Client } = require('./helpers');

const demo = signedInServer();

const details = (monitor) => JSON.parse(monitor.details);

test('the monitors cover every stream type and status, with details as JSON text', async () => {
  const { status, json: monitors } = await demo.client.get(`monitor/${demo.client.ke}`);
  assert.equal(status, 200);
  assert.equal(monitors.length, 8);
  assert.deepEqual(new Set(monitors.map((m) => details(m).stream_type)), new Set(['hls', 'mjpeg', 'flv', 'mp4', 'h264', 'b64', '']));
  assert.deepEqual(new Set(monitors.map((m) => m.status)), new Set(['watching', 'recording', 'idle', 'started', '']));
  for (const monitor of monitors) {
    assert.equal(monitor.ke, demo.client.ke);
    assert.equal(typeof monitor.details, 'string');
    for (const key of ['cords', 'detector_filters', 'detector_scale_x', 'detector_scale_y', 'host', 'geolocation'])
      assert.ok(key in details(monitor), `${monitor.mid} has ${key}`);
    assert.equal(typeof JSON.parse(details(monitor).cords), 'object');
    assert.equal(typeof JSON.parse(details(monitor).detector_filters), 'object');
  }
  const located = monitors.filter((m) => details(m).geolocation);
  assert.ok(located.length >= 3 && located.length < monitors.length);
  // lat,lng[,zoom,direction,fov,distance], the zoom written as 17z, sometimes after an "@"
  for (const monitor of located) assert.match(details(monitor).geolocation, /^@?-?\d+\.\d+,-?\d+\.\d+(,\d+z,\d+,\d+,[\d.]+)?$/);
});

test('one monitor by id, and an empty list for an unknown id', async () => {
  assert.equal((await demo.client.get(`monitor/${demo.client.ke}/lobby`)).json.name, 'Lobby');
  assert.deepEqual((await demo.client.get(`monitor/${demo.client.ke}/nobody`)).json, []);
});

test('a save stores the record as sent, keeping the id, group key and details as JSON text', async () => {
  const { json: monitor } = await demo.client.get(`monitor/${demo.client.ke}/garage`);
  const edited = {
    ...monitor, mid: 'other', ke: 'other', name: 'Garage (side)', extra_key: 10,
    details: { ...details(monitor), detector_scale_x: '320', cords: '{"A":{"name":"A","points":[[1,2]]}}' },
  };
  const saved = await demo.client.postData(`configureMonitor/${demo.client.ke}/garage`, edited);
  assert.deepEqual(saved.json, { ok: true, msg: 'Monitor Updated' });
  const { json: after } = await demo.client.get(`monitor/${demo.client.ke}/garage`);
  assert.equal(after.mid, 'garage');
  assert.equal(after.ke, demo.client.ke);
  assert.equal(after.name, 'Garage (side)');
  assert.equal(after.extra_key, 10);
  assert.deepEqual(Object.keys(details(after)), Object.keys(edited.details), 'detail keys keep their order');
  assert.equal(details(after).detector_scale_x, '320');
  assert.equal(details(after).cords, edited.details.cords);
});

test('a changed mode sets the status; a new id adds a monitor; delete removes it', async () => {
  const added = await demo.client.postData(`configureMonitor/${demo.client.ke}/attic`, {
    name: 'Attic', mode: 'record', details: JSON.stringify({ stream_type: 'flv' }),
  });
  assert.deepEqual(added.json, { ok: true, msg: 'Monitor Added' });
  const { json: attic } = await demo.client.get(`monitor/${demo.client.ke}/attic`);
  assert.equal(attic.status, 'recording');
  assert.equal(details(attic).stream_type, 'flv');
  await demo.client.postData(`configureMonitor/${demo.client.ke}/attic`, { ...attic, mode: 'stop' });
  assert.equal((await demo.client.get(`monitor/${demo.client.ke}/attic`)).json.status, 'idle');

  const deleted = await demo.client.post(`configureMonitor/${demo.client.ke}/attic/delete`, { data: '{}' });
  assert.deepEqual(deleted.json, { ok: true, msg: 'Monitor Deleted' });
  assert.deepEqual((await demo.client.get(`monitor/${demo.client.ke}/attic`)).json, []);
  const again = await demo.client.post(`configureMonitor/${demo.client.ke}/attic/delete`, { data: '{}' });
  assert.deepEqual(again.json, { ok: false, msg: 'Monitor attic not found.' });
});

test('a save without a JSON object in "data" is declined', async () => {
  for (const fields of [{}, { data: 'not json' }, { data: '[1]' }]) {
    const answer = await demo.client.post(`configureMonitor/${demo.client.ke}/lobby`, fields);
    assert.equal(answer.status, 200);
    assert.equal(answer.json.ok, false);
    assert.match(answer.json.msg, /"data"/);
  }
});

test('up to 32 cameras on a fresh data dir', async () => {
  const many = await startServer({ cameras: 32 });
  try {
    const other = await Client.signIn(many.url);
    const monitors = (await other.get(`monitor/${other.ke}`)).json;
    assert.equal(monitors.length, 32);
    assert.equal(new Set(monitors.map((m) => m.mid)).size, 32);
  } finally {
    await many.close();
  }
});
