'use strict';
// The command line: the cameras' video format, and what it refuses.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { parseOptions, OptionError } = require('../lib/options');
const { MediaLibrary } = require('../lib/media/library');
const { tempDir } = require('./helpers');

test('--video sets the picture size and frame rate of the cameras', () => {
  assert.deepEqual({ ...parseOptions([]).video }, { width: 640, height: 360, fps: 15 });
  assert.deepEqual({ ...parseOptions(['--video', '1280x720@25']).video }, { width: 1280, height: 720, fps: 25 });
  assert.deepEqual({ ...parseOptions(['--video=320x180@10']).video }, { width: 320, height: 180, fps: 10 });
  for (const bad of ['1280x720', '1281x720@25', '1280x720@0', '1280x720@61', '32x32@15', '8000x720@25', 'x@'])
    assert.throws(() => parseOptions(['--video', bad]), OptionError, bad);
});

test('media of another video format are made at that size and rate', async () => {
  const dir = tempDir();
  try {
    const media = await new MediaLibrary(dir, { video: { width: 320, height: 180, fps: 10 } })
      .camera({ mid: 'front_door', name: 'Front Door', index: 0 });
    assert.equal(media.fps, 10);
    const probe = execFileSync('ffprobe', ['-v', 'error', '-select_streams', 'v', '-show_entries',
      'stream=width,height,r_frame_rate', '-of', 'csv=p=0', media.clipFile]).toString().trim();
    assert.equal(probe, '320,180,10/1');
    assert.equal(media.frameFiles.length, 80); // 8 s at 10 frames a second
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
