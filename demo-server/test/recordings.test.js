'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { signedInServer, dayQuery, localIso } = require('./helpers');

const demo = signedInServer();

test('videos for today and each of the six days before, none before that', async () => {
  for (let daysAgo = 0; daysAgo <= 7; ++daysAgo) {
    const query = dayQuery(daysAgo);
    const { json } = await demo.client.get(`videos/${demo.client.ke}/front_door`, query);
    assert.equal(json.ok, true);
    if (daysAgo === 7) {
      assert.deepEqual(json.videos, []);
      continue;
    }
    // Today may be young: only what has ended by now is listed.
    if (daysAgo > 0) assert.ok(json.videos.length >= 6, `${daysAgo} days ago`);
    for (const video of json.videos) {
      assert.equal(video.mid, 'front_door');
      assert.ok(new Date(video.time) >= new Date(query.start) && new Date(video.time) < new Date(query.end));
      assert.equal(Date.parse(video.end) - Date.parse(video.time), 32000);
      assert.match(video.filename, /^\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}\.mp4$/);
      assert.equal(video.href, `/${demo.client.token}/videos/${demo.client.ke}/front_door/${video.filename}`);
      assert.equal(typeof video.size, 'number');
    }
  }
});

test('a recording is the MP4 file its size names, served in ranges', async () => {
  const { json } = await demo.client.get(`videos/${demo.client.ke}/lobby`, dayQuery(1));
  const video = json.videos[0];
  const address = `${demo.server.url}${video.href.slice(1)}`;
  const whole = await fetch(address);
  assert.equal(whole.status, 200);
  assert.equal(whole.headers.get('content-type'), 'video/mp4');
  assert.equal((await whole.arrayBuffer()).byteLength, video.size);
  const part = await fetch(address, { headers: { Range: 'bytes=4-11' } });
  assert.equal(part.status, 206);
  assert.equal(Buffer.from(await part.arrayBuffer()).toString('latin1'), 'ftypisom');
  assert.equal((await fetch(address.replace(/\d{2}\.mp4$/, '99.mp4'))).status, 404);
});

test('events fall both inside and outside the recordings of the day', async () => {
  const query = dayQuery(2);
  const videos = (await demo.client.get(`videos/${demo.client.ke}/front_door`, query)).json.videos;
  const { json } = await demo.client.get(`events/${demo.client.ke}/front_door`, query);
  assert.equal(json.ok, true);
  const inside = (event) => videos.some((v) => Date.parse(event.time) >= Date.parse(v.time) && Date.parse(event.time) <= Date.parse(v.end));
  assert.ok(json.events.some(inside));
  assert.ok(json.events.some((event) => !inside(event)));
  for (const event of json.events) assert.equal(typeof event.details.reason, 'string');
});

test('timelapse frames are an array of dated JPEG names; a frame can be fetched and deleted', async () => {
  const query = { ...dayQuery(1), noLimit: '1' };
  const { json: frames } = await demo.client.get(`timelapse/${demo.client.ke}/front_door`, query);
  assert.ok(Array.isArray(frames));
  assert.equal(frames.length, 48);
  const [frame] = frames;
  assert.match(frame.filename, /^(\d{4}-\d{2}-\d{2})T\d{2}-\d{2}-\d{2}\.jpg$/);
  const date = frame.filename.slice(0, 10);
  const address = `timelapse/${demo.client.ke}/front_door/${date}/${frame.filename}`;
  const image = await demo.client.get(address);
  assert.equal(image.type, 'image/jpeg');
  assert.deepEqual([...image.bytes.subarray(0, 2)], [0xff, 0xd8]);
  assert.deepEqual((await demo.client.get(`${address}/delete`)).json, { ok: true, msg: 'Frame deleted.' });
  assert.deepEqual((await demo.client.get(`${address}/delete`)).json, { ok: false, msg: 'Frame not found.' });
  assert.equal((await demo.client.get(address)).status, 404);
  assert.equal((await demo.client.get(`timelapse/${demo.client.ke}/front_door`, query)).json.length, 47);
  assert.deepEqual((await demo.client.get(`timelapse/${demo.client.ke}/backyard`, query)).json, [], 'backyard records no timelapse');
});

test('the file bin lists by monitor and time range, serves and deletes files', async () => {
  const all = { limit: '0', start: localIso(new Date(Date.now() - 10 * 86400000)), end: localIso(new Date()) };
  const { json } = await demo.client.get(`fileBin/${demo.client.ke}`, all);
  assert.equal(json.ok, true);
  const names = json.files.map((file) => file.name);
  assert.ok(names.includes('porch visitor #2.mp4'));
  assert.ok(names.includes('Export.MP4'));
  assert.deepEqual(new Set(json.files.map((file) => file.mid)), new Set(['front_door', 'driveway', 'backyard']));
  for (const file of json.files) assert.deepEqual(Object.keys(file), ['mid', 'ke', 'name', 'time', 'details', 'size']);

  const mine = (await demo.client.get(`fileBin/${demo.client.ke}/front_door`, all)).json.files;
  assert.ok(mine.every((file) => file.mid === 'front_door'));
  const lastDay = { limit: '0', start: localIso(new Date(Date.now() - 86400000)), end: localIso(new Date()) };
  const recent = (await demo.client.get(`fileBin/${demo.client.ke}/front_door`, lastDay)).json.files;
  assert.ok(recent.length > 0 && recent.length < mine.length);

  const odd = mine.find((file) => file.name === 'porch visitor #2.mp4');
  const address = `fileBin/${demo.client.ke}/front_door/${encodeURIComponent(odd.name)}`;
  const body = await fetch(demo.client.address(address));
  assert.equal(body.headers.get('content-type'), 'video/mp4');
  assert.equal((await body.arrayBuffer()).byteLength, odd.size);
  assert.equal((await demo.client.get(`${address}/delete`)).json.ok, true);
  assert.equal((await demo.client.get(address)).status, 404);
  assert.equal((await demo.client.get(`${address}/delete`)).status, 404);
});
