'use strict';
// Every live stream type, a recording and a file-bin video decode; the HLS playlist slides.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { signedInServer, dayQuery, localIso, probeFrames } = require('./helpers');

const demo = signedInServer();

test('every live stream type decodes', async () => {
  const ke = demo.client.ke;
  const streams = [
    [`hls/${ke}/front_door/s.m3u8`, 'h264'],
    [`flv/${ke}/backyard/s.flv`, 'h264'],
    [`mp4/${ke}/garage/s.mp4`, 'h264'],
    [`mjpeg/${ke}/driveway`, 'mjpeg'],
  ];
  const decoded = await Promise.all(streams.map(([address]) => probeFrames(demo.client.address(address), 15)));
  streams.forEach(([address, codec], i) => {
    const stream = decoded[i];
    assert.deepEqual([stream.codec_name, stream.width, stream.height, stream.nb_read_frames], [codec, 640, 360, '15'], address);
  });
});

test('a recording and a file-bin video decode', async () => {
  const [video] = (await demo.client.get(`videos/${demo.client.ke}/warehouse`, dayQuery(3))).json.videos;
  const recording = await probeFrames(`${demo.server.url}${video.href.slice(1)}`);
  assert.equal(recording.codec_name, 'h264');
  const query = { limit: '0', start: localIso(new Date(Date.now() - 10 * 86400000)), end: localIso(new Date()) };
  const files = (await demo.client.get(`fileBin/${demo.client.ke}/front_door`, query)).json.files;
  for (const name of ['Export.MP4', 'porch visitor #2.mp4']) {
    const file = files.find((item) => item.name === name);
    const decoded = await probeFrames(demo.client.address(`fileBin/${demo.client.ke}/front_door/${encodeURIComponent(file.name)}`));
    assert.equal(decoded.codec_name, 'h264', name);
  }
});

test('the HLS playlist slides with the clock and lists only segments that can be fetched', async () => {
  const address = `hls/${demo.client.ke}/lobby/`;
  const sequenceOf = (text) => Number(/#EXT-X-MEDIA-SEQUENCE:(\d+)/.exec(text)[1]);
  const first = (await demo.client.get(`${address}s.m3u8`)).text;
  assert.match(first, /^#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n/);
  const segments = first.match(/^\d+\.ts$/gm);
  assert.equal(segments.length, 4);
  for (const name of segments) {
    const segment = await demo.client.get(`${address}${name}`);
    assert.equal(segment.type, 'video/mp2t');
    assert.equal(segment.bytes[0], 0x47);
  }
  await new Promise((resolve) => setTimeout(resolve, 1100));
  assert.ok(sequenceOf((await demo.client.get(`${address}s.m3u8`)).text) > sequenceOf(first));
  const ahead = Number(segments[3].slice(0, -3)) + 5;
  assert.equal((await demo.client.get(`${address}${ahead}.ts`)).status, 404, 'a segment of the future');
});

test('the snapshot is a JPEG; a live address of an unknown monitor is refused', async () => {
  const snapshot = await demo.client.get(`icon/${demo.client.ke}/parking_lot`);
  assert.equal(snapshot.type, 'image/jpeg');
  assert.deepEqual([...snapshot.bytes.subarray(0, 2)], [0xff, 0xd8]);
  const unknown = await demo.client.get(`flv/${demo.client.ke}/nobody/s.flv`);
  assert.deepEqual([unknown.status, unknown.json], [404, { ok: false, msg: 'Monitor nobody not found.' }]);
  assert.equal((await demo.client.get(`flv/${demo.client.ke}/lobby/other.flv`)).status, 404);
});

test('a new monitor gets media of its own, whatever its name holds', async () => {
  const name = "Shed 100% 'east', \\ [x]; %{localtime} :=";
  await demo.client.postData(`configureMonitor/${demo.client.ke}/shed`, { name, mode: 'start', details: { stream_type: 'hls' } });
  const snapshot = await demo.client.get(`icon/${demo.client.ke}/shed`);
  assert.equal(snapshot.status, 200, snapshot.text);
  assert.equal(snapshot.type, 'image/jpeg');
});
