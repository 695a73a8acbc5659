'use strict';
// The account's system log: seeded lines plus one for each change the server makes.
const MAX_LINES = 500;

class SystemLog {
  constructor(store) {
    this.store = store;
  }

  add(ke, mid, info) {
    const lines = this.store.get('logs');
    lines.push({ ke, mid, info: JSON.stringify(info), time: new Date().toISOString() });
    if (lines.length > MAX_LINES) lines.splice(0, lines.length - MAX_LINES);
    this.store.save('logs');
  }

  // Newest first, as the server shows it.
  get lines() {
    return [...this.store.get('logs')].reverse();
  }
}

module.exports = { SystemLog };
