'use strict';
// What each camera recorded on each of the last seven days: videos, motion events and timelapse
// frames. The schedule follows from the camera id and the date, so it stays the same across
// restarts and moves on with the calendar; only deletions are stored.
const { stableHash } = require('./ids');

const DAYS_KEPT = 7;
const TIMELAPSE_EVERY_MINUTES = 30;

// A small seeded generator (mulberry32): the same seed gives the same day.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const pad = (n) => String(n).padStart(2, '0');

function dayKey(date) {
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

// Local date and time as file names carry them: 2024-03-05T08-15-00.
function timeName(date) {
  return `${dayKey(date)}T${pad(date.getHours())}-${pad(date.getMinutes())}-${pad(date.getSeconds())}`;
}

function startOfDay(date) {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate());
}

function addDays(date, days) {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate() + days);
}

class RecordingSchedule {
  constructor({ recordingSeconds }) {
    this.recordingSeconds = recordingSeconds;
  }

  // Today and the six days before, oldest first.
  days(now) {
    const today = startOfDay(now);
    return Array.from({ length: DAYS_KEPT }, (_, i) => addDays(today, i - DAYS_KEPT + 1));
  }

  // One camera's day, up to now.
  day(mid, dayStart, now) {
    const random = generator(stableHash(`${mid}|${dayKey(dayStart)}`));
    const at = (minutes) => new Date(dayStart.getFullYear(), dayStart.getMonth(), dayStart.getDate(), 0, minutes,
      Math.floor(random() * 60));
    const videos = [];
    const events = [];
    // Six to nine recordings, one in each of as many stretches of the day.
    const count = 6 + Math.floor(random() * 4);
    for (let i = 0; i < count; ++i) {
      const start = at(Math.floor(((i + 0.1 + random() * 0.7) * 1440) / count));
      videos.push({ filename: `${timeName(start)}.mp4`, time: start, end: new Date(start.getTime() + this.recordingSeconds * 1000) });
    }
    // An event during each recording, which it caught, and one in the gap after it.
    const dayEnd = addDays(dayStart, 1).getTime();
    videos.forEach((video, i) => {
      events.push({ time: new Date(video.time.getTime() + random() * this.recordingSeconds * 1000) });
      const gapEnd = i + 1 < videos.length ? videos[i + 1].time.getTime() : dayEnd;
      events.push({ time: new Date(video.end.getTime() + (0.2 + random() * 0.6) * (gapEnd - video.end.getTime())) });
    });
    const frames = [];
    for (let minutes = 0; minutes < 1440; minutes += TIMELAPSE_EVERY_MINUTES) {
      const time = new Date(dayStart.getFullYear(), dayStart.getMonth(), dayStart.getDate(), 0, minutes);
      frames.push({ filename: `${timeName(time)}.jpg`, time });
    }
    const done = (item) => (item.end || item.time) <= now;
    return { videos: videos.filter(done), events: events.filter(done), frames: frames.filter(done) };
  }

  // Every item of the kind whose time lies in [start, end), over the days kept.
  between(mid, kind, start, end, now) {
    const items = [];
    for (const dayStart of this.days(now)) {
      if (addDays(dayStart, 1) <= start || dayStart >= end) continue;
      for (const item of this.day(mid, dayStart, now)[kind]) {
        if (item.time >= start && item.time < end) items.push(item);
      }
    }
    return items;
  }

  // The item of the kind with this file name, if the camera has it.
  named(mid, kind, filename, now) {
    const match = /^(\d{4})-(\d{2})-(\d{2})T/.exec(filename);
    if (!match) return null;
    const dayStart = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
    if (!this.days(now).some((day) => day.getTime() === dayStart.getTime())) return null;
    return this.day(mid, dayStart, now)[kind].find((item) => item.filename === filename) || null;
  }
}

module.exports = { RecordingSchedule, dayKey, timeName };
