#!/usr/bin/env node
'use strict';
// CPU of the demo server while 16 live streams are pulled at once (4 each of HLS, FLV,
// fragmented MP4 and MJPEG, by 16 ffmpeg readers), and whether every stream keeps up with the
// clock. Reference, measured in the same run: the CPU of 16 ffmpeg processes that each remux a
// camera clip in real time with -c copy, the usual way to serve a looping clip per viewer.
//   node bench/live_cpu.js [--seconds 60]
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const SECONDS = Number(process.argv[process.argv.indexOf('--seconds') + 1]) || 60;
const WARM_UP_SECONDS = 8;
const TICKS = Number(execFileSync('getconf', ['CLK_TCK']).toString());
const SERVER = path.join(__dirname, '..', 'server.js');
const { MEDIA_VERSION } = require('../lib/media/make');
const MEDIA_DIR = path.join(os.tmpdir(), `korvane-demo-media-v${MEDIA_VERSION}`);

function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / TICKS; // utime, stime
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startServer(dataDir) {
  const child = spawn(process.execPath, [SERVER, '--port', '0', '--data-dir', dataDir, '--media-dir', MEDIA_DIR],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  let output = '';
  child.stdout.on('data', (chunk) => { output += chunk; });
  while (!output.includes('camera media ready')) {
    if (child.exitCode !== null) throw new Error(`server stopped:\n${output}`);
    await sleep(200);
  }
  return { child, url: /listening on (\S+)/.exec(output)[1] };
}

async function signIn(url) {
  const answer = await (await fetch(`${url}?json=true`, {
    method: 'POST', body: new URLSearchParams({ mail: 'demo@korvane.local', pass: 'korvane-demo', machineID: 'bench' }),
  })).json();
  return answer.$user;
}

// A reader that reports how much media it has taken in.
function reader(url) {
  const child = spawn('ffmpeg', ['-nostdin', '-v', 'error', '-i', url, '-map', '0:v', '-c', 'copy', '-f', 'null', '-',
    '-progress', 'pipe:1'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const state = { child, frames: 0 };
  child.stdout.on('data', (chunk) => {
    const match = /frame=(\d+)\s*\n(?![\s\S]*frame=)/.exec(chunk.toString());
    if (match) state.frames = Number(match[1]);
  });
  return state;
}

async function measure(pids, readers) {
  await sleep(WARM_UP_SECONDS * 1000);
  const cpuBefore = pids.map(cpuSeconds);
  const framesBefore = readers.map((r) => r.frames);
  const started = Date.now();
  await sleep(SECONDS * 1000);
  const wall = (Date.now() - started) / 1000;
  const cpu = pids.map(cpuSeconds).reduce((sum, value, i) => sum + value - cpuBefore[i], 0);
  return { wall, cpu, frames: readers.map((r, i) => r.frames - framesBefore[i]) };
}

async function main() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-bench-'));
  const { child: server, url } = await startServer(dataDir);
  try {
    const user = await signIn(url);
    const monitors = await (await fetch(`${url}${user.auth_token}/monitor/${user.ke}`)).json();
    const prefix = `${url}${user.auth_token}`;
    const kinds = [['hls', (mid) => `${prefix}/hls/${user.ke}/${mid}/s.m3u8`],
      ['flv', (mid) => `${prefix}/flv/${user.ke}/${mid}/s.flv`],
      ['mp4', (mid) => `${prefix}/mp4/${user.ke}/${mid}/s.mp4`],
      ['mjpeg', (mid) => `${prefix}/mjpeg/${user.ke}/${mid}`]];
    const streams = Array.from({ length: 16 }, (_, i) => {
      const [kind, address] = kinds[i % 4];
      return { kind, url: address(monitors[i % monitors.length].mid) };
    });
    const readers = streams.map((stream) => reader(stream.url));
    const served = await measure([server.pid], readers);
    readers.forEach((r) => r.child.kill());

    const clips = fs.readdirSync(MEDIA_DIR).filter((dir) => dir.startsWith('cam-'))
      .map((dir) => path.join(MEDIA_DIR, dir, 'clip.mp4'));
    const remuxers = streams.map((_, i) => spawn('ffmpeg', ['-nostdin', '-v', 'error', '-re', '-stream_loop', '-1',
      '-i', clips[i % clips.length], '-c', 'copy', '-f', 'flv', '-y', '/dev/null'], { stdio: 'ignore' }));
    const reference = await measure(remuxers.map((child) => child.pid), []);
    remuxers.forEach((child) => child.kill());

    const fps = 15;
    console.log(`16 live streams for ${served.wall.toFixed(1)} s (after ${WARM_UP_SECONDS} s of warm-up)`);
    for (const [kind] of kinds) {
      const rates = served.frames.filter((_, i) => streams[i].kind === kind).map((frames) => frames / fps / served.wall);
      console.log(`  ${kind.padEnd(5)} media seconds per wall second: ${rates.map((rate) => rate.toFixed(2)).join(' ')}`);
    }
    const serverShare = (100 * served.cpu) / served.wall;
    const referenceShare = (100 * reference.cpu) / reference.wall;
    console.log(`server CPU: ${served.cpu.toFixed(2)} s = ${serverShare.toFixed(2)} % of one core`);
    console.log(`reference (16 ffmpeg -re -c copy remuxers): ${reference.cpu.toFixed(2)} s = ${referenceShare.toFixed(2)} % of one core`);
    console.log(`ratio server / reference: ${(serverShare / referenceShare).toFixed(2)}`);
  } finally {
    server.kill('SIGTERM');
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
