'use strict';
// The made media of every camera: made on first need (at most two at a time, one per core),
// read into memory on first use, and shared by every viewer.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { makeCamera, DEFAULT_VIDEO } = require('./make');
const { TsLoop } = require('./ts_loop');
const { FlvLoop } = require('./flv_loop');
const { Fmp4Loop } = require('./fmp4_loop');

class CameraMedia {
  constructor(dir) {
    this.dir = dir;
    const info = JSON.parse(fs.readFileSync(path.join(dir, 'ready.json'), 'utf8'));
    this.fps = info.fps;
    this.clipSeconds = info.clipSeconds;
    this.recordingSeconds = info.recordingSeconds;
    this.recordingFile = path.join(dir, 'recording.mp4');
    this.recordingSize = fs.statSync(this.recordingFile).size;
    this.clipFile = path.join(dir, 'clip.mp4');
    this.frameFiles = fs.readdirSync(path.join(dir, 'frames')).filter((f) => f.endsWith('.jpg')).sort()
      .map((f) => path.join(dir, 'frames', f));
    this.loaded = {};
  }

  // Each container is read and parsed on its first viewer.
  get hls() {
    return this.load('hls', () => new TsLoop(
      fs.readdirSync(path.join(this.dir, 'seg')).filter((f) => f.endsWith('.ts')).sort()
        .map((f) => fs.readFileSync(path.join(this.dir, 'seg', f))), this.clipSeconds));
  }

  get flv() {
    return this.load('flv', () => new FlvLoop(fs.readFileSync(path.join(this.dir, 'clip.flv')), this.clipSeconds));
  }

  get mp4() {
    return this.load('mp4', () => new Fmp4Loop(fs.readFileSync(path.join(this.dir, 'frag.mp4')), this.clipSeconds));
  }

  get frames() {
    return this.load('frames', () => this.frameFiles.map((file) => fs.readFileSync(file)));
  }

  // The JPEG frame shown at a wall-clock time (seconds since the epoch).
  frameAt(seconds) {
    return Math.floor(seconds * this.fps) % this.frameFiles.length;
  }

  load(name, make) {
    if (!this.loaded[name]) this.loaded[name] = make();
    return this.loaded[name];
  }
}

class MediaLibrary {
  constructor(mediaDir, { video = DEFAULT_VIDEO,
    parallel = Math.max(1, Math.min(2, os.availableParallelism())) } = {}) {
    this.mediaDir = mediaDir;
    this.video = video;
    this.parallel = parallel;
    this.running = 0;
    this.waiting = [];
    this.cameras = new Map();
    this.stopping = new AbortController();
  }

  // The media of a monitor, made when missing; keyed by id and name, as the name is burnt in.
  camera({ mid, name, index }) {
    const key = `${mid}\n${name}`;
    if (!this.cameras.has(key)) {
      const made = this.queued(() => makeCamera(this.mediaDir, { mid, name, index }, this.video,
        this.stopping.signal))
        .then((dir) => new CameraMedia(dir));
      made.catch(() => this.cameras.delete(key)); // a later request tries again
      this.cameras.set(key, made);
    }
    return this.cameras.get(key);
  }

  queued(task) {
    return new Promise((resolve, reject) => {
      this.waiting.push({ task, resolve, reject });
      this.next();
    });
  }

  // Stops making: running ffmpeg processes are ended and queued cameras are not started.
  close() {
    this.stopping.abort();
    for (const { reject } of this.waiting.splice(0)) reject(new Error('the server is stopping'));
  }

  next() {
    while (this.running < this.parallel && this.waiting.length) {
      const { task, resolve, reject } = this.waiting.shift();
      ++this.running;
      task().then(resolve, reject).finally(() => {
        --this.running;
        this.next();
      });
    }
  }
}

module.exports = { MediaLibrary, CameraMedia };
