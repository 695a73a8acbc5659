'use strict';
// Recordings: a day's videos, events and timelapse frames, the files behind them, timelapse
// deletion, and the file bin.
const { sendFile } = require('../http_util');
const { stableHash } = require('../ids');
const { HttpError } = require('../router');

// A query date-time as the client sends it (local time, no zone); a zone is honoured if given.
function queryTime(url, key, fallback) {
  const text = url.searchParams.get(key);
  if (text === null || text === '') return fallback;
  const time = new Date(text);
  if (Number.isNaN(time.getTime())) throw new HttpError(400, `"${key}" is not a date-time.`);
  return time;
}

// [start, end) of the query; today when it names none.
function queryRange(url) {
  const now = new Date();
  const today = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  return {
    start: queryTime(url, 'start', today),
    end: queryTime(url, 'end', new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1)),
  };
}

function segment(text) {
  return encodeURIComponent(text);
}

// GET videos/ke/mid?start&end: {"videos": [...]}; GET videos/ke/mid/filename: the MP4 file.
async function videos(ctx) {
  ctx.expect('GET');
  const { schedule } = ctx.server;
  const [mid, filename, ...extra] = ctx.rest;
  if (!mid || extra.length) return false;
  const monitor = ctx.monitor(mid);
  const media = await ctx.media(monitor);
  const now = new Date();
  if (filename !== undefined) {
    if (!schedule.named(mid, 'videos', filename, now)) throw new HttpError(404, 'No such recording.');
    return sendFile(ctx.req, ctx.res, media.recordingFile, 'video/mp4');
  }
  const { start, end } = queryRange(ctx.url);
  const base = `/${segment(ctx.token)}/videos/${segment(ctx.ke)}/${segment(mid)}/`;
  const list = schedule.between(mid, 'videos', start, end, now).map((video) => ({
    mid, ke: ctx.ke, filename: video.filename, ext: 'mp4',
    time: video.time.toISOString(), end: video.end.toISOString(), size: media.recordingSize,
    href: base + segment(video.filename), status: 1,
  }));
  return ctx.json({ ok: true, videos: list });
}

const REASONS = [['motion', 'built-in'], ['object', 'Tensorflow'], ['motion', 'built-in'], ['object', 'Yolo']];
const TAGS = ['person', 'car', 'dog', 'bicycle'];

function regionNames(details) {
  try {
    return Object.values(JSON.parse(details.cords)).map((region) => region.name).filter((name) => typeof name === 'string');
  } catch {
    return [];
  }
}

// GET events/ke/mid?start&end: {"events": [...]}.
async function events(ctx) {
  ctx.expect('GET');
  const [mid, ...extra] = ctx.rest;
  if (!mid || extra.length) return false;
  const monitor = ctx.monitor(mid);
  const regions = regionNames(ctx.server.monitors.details(monitor));
  const { start, end } = queryRange(ctx.url);
  const list = ctx.server.schedule.between(mid, 'events', start, end, new Date()).map((event, i) => {
    const [reason, plug] = REASONS[event.time.getMinutes() % REASONS.length];
    return {
      mid, ke: ctx.ke, time: event.time.toISOString(),
      details: {
        reason, plug, name: regions[i % Math.max(1, regions.length)] || 'Full Frame',
        confidence: 40 + (event.time.getSeconds() % 60),
        ...(reason === 'object' ? { matrices: [{ tag: TAGS[i % TAGS.length], x: 120, y: 80, width: 160, height: 200 }] } : {}),
      },
    };
  });
  return ctx.json({ ok: true, events: list });
}

function frameKey(mid, filename) {
  return `${mid}/${filename}`;
}

// GET timelapse/ke/mid?start&end[&noLimit=1]: an array of frames;
// GET timelapse/ke/mid/date/filename: the JPEG; GET .../delete: delete the frame.
async function timelapse(ctx) {
  ctx.expect('GET');
  const { schedule, store } = ctx.server;
  const [mid, date, filename, action, ...extra] = ctx.rest;
  if (!mid || extra.length || (date !== undefined && filename === undefined) || ![undefined, 'delete'].includes(action))
    return false;
  const monitor = ctx.monitor(mid);
  const deleted = store.get('deletions').timelapse;
  const now = new Date();
  const recordsTimelapse = ctx.server.monitors.details(monitor).record_timelapse === '1';
  if (filename !== undefined) {
    const frame = recordsTimelapse && filename.startsWith(`${date}T`) ? schedule.named(mid, 'frames', filename, now) : null;
    const gone = !frame || deleted.includes(frameKey(mid, filename));
    if (action === 'delete') {
      if (gone) return ctx.decline('Frame not found.');
      deleted.push(frameKey(mid, filename));
      store.save('deletions');
      return ctx.json({ ok: true, msg: 'Frame deleted.' });
    }
    if (gone) throw new HttpError(404, 'Frame not found.');
    const media = await ctx.media(monitor);
    return sendFile(ctx.req, ctx.res, media.frameFiles[stableHash(filename) % media.frameFiles.length], 'image/jpeg');
  }
  if (!recordsTimelapse) return ctx.json([]);
  const { start, end } = queryRange(ctx.url);
  const list = schedule.between(mid, 'frames', start, end, now)
    .filter((frame) => !deleted.includes(frameKey(mid, frame.filename)))
    .map((frame) => ({ mid, ke: ctx.ke, filename: frame.filename, time: frame.time.toISOString() }));
  return ctx.json(list);
}

// GET fileBin/ke[/mid]?limit&start&end: {"files": [...]};
// GET fileBin/ke/mid/name: the file; GET fileBin/ke/mid/name/delete: delete it.
async function fileBin(ctx) {
  ctx.expect('GET');
  const { fileBin: bin } = ctx.server;
  const [mid, name, action, ...extra] = ctx.rest;
  if (extra.length || ![undefined, 'delete'].includes(action)) return false;
  await ctx.server.fileBinReady.catch((error) => {
    throw new HttpError(503, `The file bin is not available: ${error.message}`);
  });
  if (name === undefined) {
    if (mid !== undefined) ctx.monitor(mid);
    const start = queryTime(ctx.url, 'start', new Date(0));
    const end = queryTime(ctx.url, 'end', new Date());
    const files = bin.between(mid, start, end).map(({ stored, ...entry }) => entry);
    return ctx.json({ ok: true, files });
  }
  const entry = bin.find(mid, name);
  if (!entry) throw new HttpError(404, 'File not found.');
  if (action === 'delete') {
    bin.remove(entry);
    ctx.server.systemLog.add(ctx.ke, mid, { type: 'info', msg: `File deleted: ${name}` });
    return ctx.json({ ok: true, msg: 'File deleted.' });
  }
  return sendFile(ctx.req, ctx.res, bin.pathOf(entry), bin.contentType(entry));
}

module.exports = { recordingRoutes: { videos, events, timelapse, fileBin } };
