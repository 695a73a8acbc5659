'use strict';
// Makes a camera's media once with the ffmpeg command line: a looping H.264 clip with the
// camera's name and a running clock burnt in, and from it, without encoding again, the HLS
// segments, an FLV and a fragmented MP4 copy, a longer recording and the JPEG frames that MJPEG
// and snapshots serve. Everything lands in a temporary folder that is renamed into place when
// complete, so a half-made camera is never used and several servers may share one media dir.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { safeName } = require('../ids');

const MEDIA_VERSION = 2;
const CLIP_SECONDS = 8;
const RECORDING_LOOPS = 4;
const RECORDING_SECONDS = CLIP_SECONDS * RECORDING_LOOPS;
const DEFAULT_VIDEO = Object.freeze({ width: 640, height: 360, fps: 15 });
const FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
const MONO_FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf';

function runFfmpeg(args, cwd, signal) {
  return new Promise((resolve, reject) => {
    const child = spawn('ffmpeg', ['-hide_banner', '-nostdin', '-v', 'error', '-y', ...args],
      { cwd, signal, stdio: ['ignore', 'ignore', 'pipe'] });
    let errors = '';
    child.stderr.on('data', (chunk) => { errors += chunk; });
    child.on('error', (error) => reject(error.name === 'AbortError' ? error : new Error(`ffmpeg could not start: ${error.message}`)));
    // Some errors (a filter that cannot draw its text) end with status 0: any error fails.
    child.on('close', (code) => {
      if (code === 0 && !errors) resolve();
      else reject(new Error(`ffmpeg failed (${code}): ${errors.trim().split('\n').slice(-3).join(' ')}`));
    });
  });
}

// Media of another picture size or frame rate live beside these (the default's name is kept).
function cameraDirName(mid, name, { width, height, fps }) {
  const { width: w, height: h, fps: f } = DEFAULT_VIDEO;
  const format = width === w && height === h && fps === f ? '' : `\n${width}x${height}@${fps}`;
  return `cam-${safeName(`${MEDIA_VERSION}\n${mid}\n${name}${format}`)}`;
}

// The camera's name is read from a file in the working folder, so that no character of it can
// change the filter graph.
function clipArgs(index, { width, height, fps }) {
  const overlay = [
    `hue=h=${(index * 47) % 360}`,
    ...(index % 2 ? ['hflip'] : []),
    `drawtext=fontfile=${FONT}:textfile=name.txt:x=16:y=h-th-18:fontsize=26:fontcolor=white:box=1:boxcolor=black@0.55:boxborderw=8`,
    `drawtext=fontfile=${MONO_FONT}:text='%{pts\\:hms}':x=w-tw-16:y=h-th-18:fontsize=24:fontcolor=white:box=1:boxcolor=black@0.55:boxborderw=8`,
  ].join(',');
  return ['-f', 'lavfi', '-i', `testsrc2=size=${width}x${height}:rate=${fps}`, '-t', String(CLIP_SECONDS),
    '-vf', overlay, '-c:v', 'libx264', '-preset', 'ultrafast', '-tune', 'zerolatency', '-crf', '30',
    '-g', String(fps), '-keyint_min', String(fps), '-sc_threshold', '0', '-bf', '0',
    '-pix_fmt', 'yuv420p', '-profile:v', 'baseline', '-movflags', '+faststart', 'clip.mp4'];
}

// Every derived file, remuxed from the clip with -c copy (the JPEG frames excepted).
const DERIVED_ARGS = [
  '-i', 'clip.mp4',
  '-map', '0:v', '-c', 'copy', '-f', 'segment', '-segment_time', '1', '-segment_format', 'mpegts', 'seg/%03d.ts',
  '-map', '0:v', '-c', 'copy', '-flvflags', 'no_duration_filesize', '-f', 'flv', 'clip.flv',
  '-map', '0:v', '-c', 'copy', '-movflags', '+frag_keyframe+empty_moov+default_base_moof', '-f', 'mp4', 'frag.mp4',
  '-map', '0:v', '-c:v', 'mjpeg', '-q:v', '7', '-pix_fmt', 'yuvj420p', 'frames/%03d.jpg',
];

const RECORDING_ARGS = ['-stream_loop', String(RECORDING_LOOPS - 1), '-i', 'clip.mp4', '-c', 'copy',
  '-movflags', '+faststart', 'recording.mp4'];

// video: { width, height, fps } of the picture. signal: aborting it stops the making and leaves
// nothing behind.
async function makeCamera(mediaDir, { mid, name, index }, video, signal) {
  const finalDir = path.join(mediaDir, cameraDirName(mid, name, video));
  if (fs.existsSync(path.join(finalDir, 'ready.json'))) return finalDir;
  fs.mkdirSync(mediaDir, { recursive: true });
  const work = fs.mkdtempSync(path.join(mediaDir, 'making-'));
  try {
    fs.mkdirSync(path.join(work, 'seg'));
    fs.mkdirSync(path.join(work, 'frames'));
    // drawtext expands "%{...}" in its text; a backslash makes the next character plain.
    fs.writeFileSync(path.join(work, 'name.txt'), name.replace(/[\r\n]+/g, ' ').replace(/[\\%]/g, '\\$&'));
    await runFfmpeg(clipArgs(index, video), work, signal);
    await runFfmpeg(DERIVED_ARGS, work, signal);
    await runFfmpeg(RECORDING_ARGS, work, signal);
    fs.writeFileSync(path.join(work, 'ready.json'), JSON.stringify({
      version: MEDIA_VERSION, mid, name, fps: video.fps, clipSeconds: CLIP_SECONDS,
      recordingSeconds: RECORDING_SECONDS, width: video.width, height: video.height,
    }));
    try {
      fs.renameSync(work, finalDir);
    } catch (error) {
      // Another server made the same camera first: use theirs.
      if (!fs.existsSync(path.join(finalDir, 'ready.json'))) throw error;
      fs.rmSync(work, { recursive: true, force: true });
    }
    return finalDir;
  } catch (error) {
    fs.rmSync(work, { recursive: true, force: true });
    throw error;
  }
}

module.exports = { makeCamera, MEDIA_VERSION, RECORDING_SECONDS, DEFAULT_VIDEO };
