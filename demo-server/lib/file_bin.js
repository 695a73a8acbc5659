'use strict';
// The file bin: files kept apart from the recordings, stored in the data dir under names of the
// server's own making, so that no file name sent by a client ever becomes a path.
const fs = require('node:fs');
const path = require('node:path');
const { randomId } = require('./ids');
const { timeName } = require('./recordings');

const HOUR = 3600 * 1000;

const CONTENT_TYPES = { '.mp4': 'video/mp4', '.jpg': 'image/jpeg', '.txt': 'text/plain; charset=utf-8' };

// What a fresh bin holds, per camera position: playable videos (one with an upper-case
// extension, one whose name has a blank and "#"), a still and a text file.
function seedPlan(mid, now) {
  const stamp = (hoursAgo) => timeName(new Date(now - hoursAgo * HOUR));
  return [
    [
      { name: 'porch visitor #2.mp4', source: 'clip', hoursAgo: 2 },
      { name: `${mid}_${stamp(5)}.mp4`, source: 'recording', hoursAgo: 5 },
      { name: 'doorbell.jpg', source: 'frame', hoursAgo: 8 },
      { name: 'Export.MP4', source: 'clip', hoursAgo: 26 },
    ],
    [
      { name: 'incident notes.txt', source: 'text', hoursAgo: 30 },
      { name: `${mid}_${stamp(50)}.mp4`, source: 'clip', hoursAgo: 50 },
    ],
    [
      { name: 'clip.mp4', source: 'clip', hoursAgo: 100 },
    ],
  ];
}

class FileBin {
  constructor(store, dataDir) {
    this.store = store;
    this.dir = path.join(dataDir, 'filebin');
  }

  get state() {
    return this.store.get('fileBin');
  }

  // Fills a fresh bin from the first cameras' media, once.
  async seed(monitors, mediaOf, now = Date.now()) {
    if (this.state.seeded) return;
    fs.mkdirSync(this.dir, { recursive: true });
    const files = [];
    const plans = monitors.slice(0, 3).map((monitor, i) => ({ monitor, items: seedPlan(monitor.mid, now)[i] }));
    for (const { monitor, items } of plans) {
      const media = await mediaOf(monitor);
      for (const item of items) files.push(this.addFile(monitor, item, media, now));
    }
    this.state.files = files;
    this.state.seeded = true;
    this.store.save('fileBin');
  }

  addFile(monitor, item, media, now) {
    const stored = `${randomId(12)}${path.extname(item.name).toLowerCase()}`;
    const target = path.join(this.dir, stored);
    const time = new Date(now - item.hoursAgo * HOUR);
    const entry = { mid: monitor.mid, ke: monitor.ke, name: item.name, time: time.toISOString(), stored, details: {} };
    if (item.source === 'text') {
      fs.writeFileSync(target, `Notes on ${monitor.name}\nThe gate was found open at ${time.toISOString()}.\n`);
    } else if (item.source === 'frame') {
      fs.copyFileSync(media.frameFiles[0], target);
    } else {
      const seconds = item.source === 'recording' ? media.recordingSeconds : media.clipSeconds;
      fs.copyFileSync(item.source === 'recording' ? media.recordingFile : media.clipFile, target);
      const start = new Date(time.getTime() - seconds * 1000 - 60000);
      entry.details = { start: start.toISOString(), end: new Date(start.getTime() + seconds * 1000).toISOString() };
    }
    entry.size = fs.statSync(target).size;
    return entry;
  }

  // Entries of one camera (or all) stored in [start, end], newest first.
  between(mid, start, end) {
    return this.state.files
      .filter((entry) => (!mid || entry.mid === mid) && new Date(entry.time) >= start && new Date(entry.time) <= end)
      .sort((a, b) => b.time.localeCompare(a.time));
  }

  find(mid, name) {
    return this.state.files.find((entry) => entry.mid === mid && entry.name === name) || null;
  }

  pathOf(entry) {
    return path.join(this.dir, entry.stored);
  }

  contentType(entry) {
    return CONTENT_TYPES[path.extname(entry.stored)] || 'application/octet-stream';
  }

  remove(entry) {
    this.state.files = this.state.files.filter((item) => item !== entry);
    this.store.save('fileBin');
    fs.rmSync(this.pathOf(entry), { force: true });
  }
}

module.exports = { FileBin };
