'use strict';
// An endless MPEG-TS stream made of a clip's pre-cut segments. Segment number s plays clip
// segment s mod N in loop s div N; its timestamps (PTS, DTS, PCR) are moved on by whole clip
// lengths and its continuity counters follow on from the previous segment, so that the stream
// runs on without a jump when the clip starts over.

const PACKET = 188;
const WRAP = 2 ** 33;

function readTimestamp(buf, at) {
  return ((buf[at] >> 1) & 0x07) * 2 ** 30 +
    ((buf[at + 1] << 22) | ((buf[at + 2] >> 1) << 15) | (buf[at + 3] << 7) | (buf[at + 4] >> 1));
}

function writeTimestamp(buf, at, value) {
  const low = value % 2 ** 30;
  buf[at] = (buf[at] & 0xf1) | ((Math.floor(value / 2 ** 30) & 0x07) << 1);
  buf[at + 1] = (low >> 22) & 0xff;
  buf[at + 2] = (((low >> 15) & 0x7f) << 1) | 1;
  buf[at + 3] = (low >> 7) & 0xff;
  buf[at + 4] = ((low & 0x7f) << 1) | 1;
}

function readPcrBase(buf, at) {
  return buf[at] * 2 ** 25 + buf[at + 1] * 2 ** 17 + buf[at + 2] * 2 ** 9 + buf[at + 3] * 2 + (buf[at + 4] >> 7);
}

function writePcrBase(buf, at, value) {
  buf[at] = Math.floor(value / 2 ** 25) & 0xff;
  buf[at + 1] = Math.floor(value / 2 ** 17) & 0xff;
  buf[at + 2] = Math.floor(value / 2 ** 9) & 0xff;
  buf[at + 3] = Math.floor(value / 2) & 0xff;
  buf[at + 4] = (buf[at + 4] & 0x7f) | ((value % 2) << 7);
}

// Where in one segment the timestamps and counters sit.
function scanSegment(buf) {
  if (buf.length % PACKET !== 0) throw new Error('segment is not a whole number of TS packets');
  const points = { timestamps: [], pcrs: [], counters: [], firstPts: null };
  for (let at = 0; at < buf.length; at += PACKET) {
    if (buf[at] !== 0x47) throw new Error('lost TS sync');
    const pid = ((buf[at + 1] & 0x1f) << 8) | buf[at + 2];
    const start = (buf[at + 1] & 0x40) !== 0;
    const control = (buf[at + 3] >> 4) & 0x03;
    let payload = at + 4;
    if (control & 0x02) {
      const length = buf[at + 4];
      if (length > 0 && (buf[at + 5] & 0x10)) points.pcrs.push(at + 6);
      payload += 1 + length;
    }
    if (!(control & 0x01)) continue;
    points.counters.push({ at: at + 3, pid });
    if (start && buf[payload] === 0 && buf[payload + 1] === 0 && buf[payload + 2] === 1) {
      const flags = buf[payload + 7] >> 6;
      if (flags & 0x02) {
        points.timestamps.push(payload + 9);
        if (points.firstPts === null) points.firstPts = readTimestamp(buf, payload + 9);
      }
      if (flags === 0x03) points.timestamps.push(payload + 14);
    }
  }
  return points;
}

class TsLoop {
  // segments: Buffers of the clip's segments in order, each starting on a keyframe.
  // clipSeconds: the clip's exact length.
  constructor(segments, clipSeconds) {
    this.segments = segments;
    this.clipSeconds = clipSeconds;
    this.clipTicks = Math.round(clipSeconds * 90000);
    this.points = segments.map(scanSegment);
    // Packets per PID before each segment, and in the whole clip.
    this.countsBefore = [];
    const running = new Map();
    for (const points of this.points) {
      this.countsBefore.push(new Map(running));
      for (const { pid } of points.counters) running.set(pid, (running.get(pid) || 0) + 1);
    }
    this.countsPerLoop = running;
    const starts = this.points.map((points) => points.firstPts);
    if (starts.some((pts) => pts === null)) throw new Error('a segment has no timestamp');
    this.segmentSeconds = starts.map((pts, i) =>
      ((i + 1 < starts.length ? starts[i + 1] : starts[0] + this.clipTicks) - pts) / 90000);
    this.segmentStarts = starts.map((pts) => (pts - starts[0]) / 90000);
  }

  get segmentCount() {
    return this.segments.length;
  }

  // The segment playing at a wall-clock time (seconds since the epoch).
  sequenceAt(seconds) {
    const loop = Math.floor(seconds / this.clipSeconds);
    const within = seconds - loop * this.clipSeconds;
    let index = 0;
    while (index + 1 < this.segmentStarts.length && this.segmentStarts[index + 1] <= within) ++index;
    return loop * this.segmentCount + index;
  }

  duration(sequence) {
    return this.segmentSeconds[sequence % this.segmentCount];
  }

  segment(sequence) {
    const index = sequence % this.segmentCount;
    const loop = Math.floor(sequence / this.segmentCount);
    const buf = Buffer.from(this.segments[index]);
    const points = this.points[index];
    const shift = (loop * this.clipTicks) % WRAP;
    for (const at of points.timestamps) writeTimestamp(buf, at, (readTimestamp(buf, at) + shift) % WRAP);
    for (const at of points.pcrs) writePcrBase(buf, at, (readPcrBase(buf, at) + shift) % WRAP);
    const counters = new Map();
    const before = this.countsBefore[index];
    for (const { at, pid } of points.counters) {
      const seen = counters.get(pid) ?? loop * (this.countsPerLoop.get(pid) || 0) + (before.get(pid) || 0);
      buf[at] = (buf[at] & 0xf0) | (seen % 16);
      counters.set(pid, seen + 1);
    }
    return buf;
  }
}

module.exports = { TsLoop, readTimestamp, readPcrBase };
