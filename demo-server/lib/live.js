'use strict';
// Live endpoints. Nothing is encoded per viewer: HLS serves the pre-cut segments that the wall
// clock points at, FLV and fragmented MP4 send the clip's groups of pictures as the clock
// reaches them, MJPEG sends the pre-made frames at the clip's rate. A viewer that cannot keep up
// misses whole groups (or frames) instead of falling ever further behind.
const { refuse } = require('./http_util');

const PLAYLIST_SEGMENTS = 4;
const SEGMENTS_KEPT = 30;
const MAX_BUFFERED_BYTES = 4 * 1024 * 1024;
const BACKLOG_SECONDS = 5;
const BOUNDARY = 'korvaneframe';

const nowSeconds = () => Date.now() / 1000;

function streamHeaders(contentType) {
  return { 'Content-Type': contentType, 'Cache-Control': 'no-store', Connection: 'close' };
}

// A sliding live playlist of the last complete segments.
function sendPlaylist(res, hls) {
  const current = hls.sequenceAt(nowSeconds());
  const first = Math.max(0, current - PLAYLIST_SEGMENTS);
  const lines = ['#EXTM3U', '#EXT-X-VERSION:3',
    `#EXT-X-TARGETDURATION:${Math.ceil(Math.max(...hls.segmentSeconds))}`, `#EXT-X-MEDIA-SEQUENCE:${first}`];
  for (let sequence = first; sequence < current; ++sequence)
    lines.push(`#EXTINF:${hls.duration(sequence).toFixed(6)},`, `${sequence}.ts`);
  const body = Buffer.from(`${lines.join('\n')}\n`);
  res.writeHead(200, { 'Content-Type': 'application/vnd.apple.mpegurl', 'Content-Length': body.length,
    'Cache-Control': 'no-store' });
  res.end(body);
}

function sendSegment(res, hls, name) {
  const match = /^(\d{1,15})\.ts$/.exec(name);
  const sequence = match ? Number(match[1]) : -1;
  const current = hls.sequenceAt(nowSeconds());
  if (sequence < 0 || sequence > current || sequence < current - SEGMENTS_KEPT) {
    refuse(res, 404, 'No such segment.');
    return;
  }
  const body = hls.segment(sequence);
  res.writeHead(200, { 'Content-Type': 'video/mp2t', 'Content-Length': body.length, 'Cache-Control': 'no-store' });
  res.end(body);
}

// FLV or fragmented MP4: the initialisation, then the groups of pictures of the last few seconds
// at once (as live servers keep a cache of recent groups, so that a player has enough to start
// without waiting out its probing), then each next group when the clock reaches it. The viewer's
// timeline starts at 0.
function sendGroups(res, loop, contentType) {
  res.writeHead(200, streamHeaders(contentType));
  const starts = loop.gopStarts;
  const from = nowSeconds() - BACKLOG_SECONDS;
  let cycle = Math.floor(from / loop.clipSeconds);
  let group = starts.findLastIndex((start) => start <= from - cycle * loop.clipSeconds);
  const startSeconds = cycle * loop.clipSeconds + starts[group];
  let sequence = 1;
  let timer = null;
  const dueMs = () => (cycle * loop.clipSeconds + starts[group]) * 1000;
  const sendDue = () => {
    while (dueMs() <= Date.now()) {
      if (res.writableLength < MAX_BUFFERED_BYTES) res.write(loop.gop(group, cycle, startSeconds, sequence++));
      if (++group === starts.length) {
        group = 0;
        ++cycle;
      }
    }
    timer = setTimeout(sendDue, dueMs() - Date.now());
  };
  res.write(loop.init());
  sendDue();
  res.on('close', () => clearTimeout(timer));
}

function sendMjpeg(res, media) {
  res.writeHead(200, streamHeaders(`multipart/x-mixed-replace; boundary=${BOUNDARY}`));
  const frames = media.frames;
  let frame = Math.floor(nowSeconds() * media.fps);
  let timer = null;
  const sendNext = () => {
    if (res.writableLength < MAX_BUFFERED_BYTES) {
      const jpeg = frames[frame % frames.length];
      res.write(`--${BOUNDARY}\r\nContent-Type: image/jpeg\r\nContent-Length: ${jpeg.length}\r\n\r\n`);
      res.write(jpeg);
      res.write('\r\n');
    }
    ++frame;
    timer = setTimeout(sendNext, Math.max(0, (frame * 1000) / media.fps - Date.now()));
  };
  sendNext();
  res.on('close', () => clearTimeout(timer));
}

function sendSnapshot(res, media) {
  const jpeg = media.frames[media.frameAt(nowSeconds())];
  res.writeHead(200, { 'Content-Type': 'image/jpeg', 'Content-Length': jpeg.length, 'Cache-Control': 'no-store' });
  res.end(jpeg);
}

// How a live address is answered, by what follows the monitor id; null for no such address.
function liveAnswer(resource, rest) {
  const [name, ...extra] = rest;
  if (extra.length) return null;
  if (resource === 'hls' && name === 's.m3u8') return (res, media) => sendPlaylist(res, media.hls);
  if (resource === 'hls' && name) return (res, media) => sendSegment(res, media.hls, name);
  if (resource === 'flv' && name === 's.flv') return (res, media) => sendGroups(res, media.flv, 'video/x-flv');
  if (resource === 'mp4' && name === 's.mp4') return (res, media) => sendGroups(res, media.mp4, 'video/mp4');
  if (resource === 'mjpeg' && name === undefined) return sendMjpeg;
  if (resource === 'icon' && name === undefined) return sendSnapshot;
  return null;
}

module.exports = { liveAnswer, LIVE_RESOURCES: ['hls', 'flv', 'mp4', 'mjpeg', 'icon'] };
