'use strict';
// The server's state: one JSON file per collection in the data dir, read at start and written
// after every change, so that it survives a restart.
const fs = require('node:fs');
const path = require('node:path');

const STATE_VERSION = 1;

class Store {
  constructor(dataDir) {
    this.dir = path.join(dataDir, 'state');
    this.collections = new Map();
  }

  // Loads the stored state; returns false when there is none yet (or it is of another version),
  // so that the caller seeds it.
  open({ reset = false } = {}) {
    if (reset) fs.rmSync(this.dir, { recursive: true, force: true });
    fs.mkdirSync(this.dir, { recursive: true });
    const meta = this.readFile('meta');
    if (!meta || meta.version !== STATE_VERSION) return false;
    for (const file of fs.readdirSync(this.dir)) {
      if (file.endsWith('.json')) {
        const name = file.slice(0, -5);
        this.collections.set(name, this.readFile(name));
      }
    }
    return true;
  }

  // Replaces every collection with the given ones and writes them all.
  seed(collections) {
    for (const file of fs.readdirSync(this.dir)) fs.rmSync(path.join(this.dir, file));
    this.collections.clear();
    for (const [name, value] of Object.entries(collections)) this.set(name, value);
    this.set('meta', { version: STATE_VERSION, seededAt: new Date().toISOString() });
  }

  has(name) {
    return this.collections.has(name);
  }

  get(name) {
    if (!this.collections.has(name)) throw new Error(`no collection "${name}"`);
    return this.collections.get(name);
  }

  set(name, value) {
    this.collections.set(name, value);
    this.save(name);
  }

  // Writes one collection after it was changed in place; a crash mid-write leaves the old file.
  save(name) {
    const file = path.join(this.dir, `${name}.json`);
    const temp = `${file}.${process.pid}.tmp`;
    fs.writeFileSync(temp, JSON.stringify(this.get(name), null, 1));
    fs.renameSync(temp, file);
  }

  readFile(name) {
    try {
      return JSON.parse(fs.readFileSync(path.join(this.dir, `${name}.json`), 'utf8'));
    } catch (error) {
      if (error.code === 'ENOENT') return null;
      throw new Error(`state file ${name}.json cannot be read (${error.message}); start with --reset`);
    }
  }
}

module.exports = { Store };
