'use strict';
// The endless streams run on across the end of the clip: timestamps keep rising by one frame,
// and the TS continuity counters follow on, in every container.
const { test, before } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { MediaLibrary } = require('../lib/media/library');
const { readPcrBase } = require('../lib/media/ts_loop');
const { MEDIA_DIR, tempDir } = require('./helpers');

let media;
before(async () => {
  media = await new MediaLibrary(MEDIA_DIR).camera({ mid: 'front_door', name: 'Front Door', index: 0 });
});

// Packet times of a file as ffprobe reads them, and what ffmpeg complains of while decoding it.
function examine(buffer, extension) {
  const file = path.join(tempDir(), `stream.${extension}`);
  fs.writeFileSync(file, buffer);
  const times = execFileSync('ffprobe', ['-v', 'error', '-select_streams', 'v', '-show_entries', 'packet=pts_time',
    '-of', 'csv=p=0', file]).toString().split('\n').filter((line) => /^\d/.test(line)).map(parseFloat);
  const complaints = execFileSync('ffmpeg', ['-v', 'warning', '-i', file, '-f', 'null', '-'], { stdio: ['ignore', 'ignore', 'pipe'] });
  fs.rmSync(path.dirname(file), { recursive: true });
  return { times, complaints: complaints ? complaints.toString() : '' };
}

function assertSteady(times, frames) {
  assert.equal(times.length, frames);
  for (let i = 1; i < times.length; ++i) {
    const step = times[i] - times[i - 1];
    assert.ok(Math.abs(step - 1 / 15) < 0.002, `step ${step} at packet ${i}`);
  }
}

// Continuity counters that do not follow on, and clock references that go back, per PID.
function tsBreaks(buffer) {
  const breaks = [];
  const counters = new Map();
  const clocks = new Map();
  for (let at = 0; at < buffer.length; at += 188) {
    const pid = ((buffer[at + 1] & 0x1f) << 8) | buffer[at + 2];
    const control = (buffer[at + 3] >> 4) & 3;
    if (control & 2 && buffer[at + 4] > 0 && buffer[at + 5] & 0x10) {
      const pcr = readPcrBase(buffer, at + 6);
      if (clocks.has(pid) && pcr <= clocks.get(pid)) breaks.push(`PCR of ${pid} back at ${at / 188}`);
      clocks.set(pid, pcr);
    }
    if (!(control & 1)) continue;
    const counter = buffer[at + 3] & 0x0f;
    if (counters.has(pid) && counter !== (counters.get(pid) + 1) % 16) breaks.push(`counter of ${pid} at ${at / 188}`);
    counters.set(pid, counter);
  }
  return breaks;
}

test('HLS segments across the end of the clip', () => {
  const hls = media.hls;
  const last = 1000 * hls.segmentCount - 2; // two segments before a loop ends
  const stream = Buffer.concat([0, 1, 2, 3].map((i) => hls.segment(last + i)));
  const { times, complaints } = examine(stream, 'ts');
  assertSteady(times, 4 * 15);
  assert.deepEqual(tsBreaks(stream), []);
  assert.equal(complaints, '');
});

test('HLS timestamps wrap at 33 bits as MPEG-TS does', () => {
  const hls = media.hls;
  const wrapLoop = Math.ceil(2 ** 33 / (hls.clipSeconds * 90000));
  const { times } = examine(hls.segment(wrapLoop * hls.segmentCount), 'ts');
  assert.ok(times[0] < hls.clipSeconds + 2, `${times[0]} s after the wrap`);
});

for (const [name, extension] of [['flv', 'flv'], ['mp4', 'mp4']]) {
  test(`${name}: groups of pictures across the end of the clip`, () => {
    const loop = media[name];
    const count = loop.gopStarts.length;
    const start = 50 * loop.clipSeconds + loop.gopStarts[count - 2];
    const parts = [loop.init(), loop.gop(count - 2, 50, start, 1), loop.gop(count - 1, 50, start, 2),
      loop.gop(0, 51, start, 3), loop.gop(1, 51, start, 4)];
    const { times, complaints } = examine(Buffer.concat(parts), extension);
    const frames = Math.round((loop.clipSeconds - loop.gopStarts[count - 2] + loop.gopStarts[2]) * 15);
    assertSteady(times, frames);
    assert.ok(Math.abs(times[0]) < 0.01, 'a viewer starts at 0');
    assert.equal(complaints, '');
  });
}
