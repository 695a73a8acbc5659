'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { signedInServer } = require('./helpers');

const demo = signedInServer();

const path = (mid, action = '') => `onvifDeviceManager/${demo.client.ke}/${mid}${action}`;

test('device data in the shape the ONVIF form reads', async () => {
  const { json } = await demo.client.get(path('front_door'));
  assert.equal(json.ok, true);
  const data = json.onvifData;
  assert.deepEqual(Object.keys(data.date.UTCDateTime), ['Date', 'Time']);
  assert.equal(data.date.UTCDateTime.Date.Year, new Date().getUTCFullYear());
  assert.equal(typeof data.date.TimeZone.TZ, 'string');
  assert.equal(data.networkInterface.IPv4.Config.Manual.Address, '192.0.2.11');
  assert.equal(data.dns.DNSManual.length, 2);
  assert.deepEqual(data.protocols.find((p) => p.Name === 'RTSP').Port, [554, 8554]);
  assert.deepEqual(Object.keys(data.videoEncoderOptions).filter((key) => key.startsWith('H26')), ['H264', 'H265']);
  assert.deepEqual(data.videoEncoders.map((encoder) => encoder.$.token), ['main', 'sub']);
  assert.equal(data.imagingSettings.ok, true);
});

test('a camera without ONVIF answers "ok" false with a message', async () => {
  for (const [action, method] of [['', 'GET'], ['/reboot', 'GET'], ['/save', 'POST']]) {
    const answer = method === 'GET' ? await demo.client.get(path('loading_dock', action))
      : await demo.client.postData(path('loading_dock', action), {});
    assert.deepEqual(answer.json, { ok: false, msg: 'ONVIF is not enabled for this camera.' });
  }
});

test('a save answers per group and applies the groups that succeed', async () => {
  const payload = {
    DateandTime: { dateTimeType: 'Manual', daylightSavings: false, timezone: 'UTC0' },
    Network: { setHostname: { name: 'yard-cam' }, setDNS: { dns: '192.0.2.60,192.0.2.61' } },
    VideoConfiguration: { videoToken: 'sub', Encoding: 'H264', H264: { H264Profile: 'High', GovLength: '20' },
      Resolution: { Width: '1280', Height: '720' } },
    Imaging: { Brightness: 60.5, Contrast: null },
  };
  const answer = await demo.client.postData(path('backyard', '/save'), payload);
  assert.deepEqual(Object.keys(answer.json.responses), Object.keys(payload));
  assert.equal(answer.json.responses.DateandTime.ok, true);
  assert.equal(answer.json.responses.Network.ok, false, 'this camera locks its network settings');
  assert.equal(answer.json.responses.VideoConfiguration.ok, true);
  assert.equal(answer.json.responses.Imaging.ok, false, 'null is not a number');

  const data = (await demo.client.get(path('backyard'))).json.onvifData;
  assert.equal(data.date.DateTimeType, 'Manual');
  assert.equal(data.date.TimeZone.TZ, 'UTC0');
  assert.equal(data.hostname, 'backyard', 'the failed group changed nothing');
  const sub = data.videoEncoders.find((encoder) => encoder.$.token === 'sub');
  assert.deepEqual([sub.H264.H264Profile, sub.H264.GovLength, sub.Resolution], ['High', 20, { Width: 1280, Height: 720 }]);
  assert.equal(data.imagingSettings.Brightness, 50);

  const elsewhere = await demo.client.postData(path('front_door', '/save'), { Network: payload.Network });
  assert.equal(elsewhere.json.responses.Network.ok, true);
  assert.equal((await demo.client.get(path('front_door'))).json.onvifData.hostname, 'yard-cam');
});

test('reboot', async () => {
  assert.deepEqual((await demo.client.get(path('lobby', '/reboot'))).json, { ok: true, msg: 'Rebooting camera.' });
  assert.equal((await demo.client.get(path('nobody', '/reboot'))).status, 404);
});
