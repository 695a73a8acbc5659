'use strict';
// The stored monitors and the rules of saving one.

const STATUS_OF_MODE = { start: 'watching', record: 'recording', stop: 'idle' };

function isObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

// "details" may come as an object or as JSON text of one; the server keeps JSON text.
function detailsText(value, fallback) {
  if (isObject(value)) return JSON.stringify(value);
  if (typeof value === 'string') {
    try {
      if (isObject(JSON.parse(value))) return value;
    } catch { /* not JSON: keep what was stored */ }
  }
  return fallback;
}

class Monitors {
  constructor(store) {
    this.store = store;
  }

  get list() {
    return this.store.get('monitors');
  }

  find(mid) {
    return this.list.find((monitor) => monitor.mid === mid);
  }

  // Where a monitor stands in the list; it picks the colours of its media.
  index(mid) {
    return this.list.findIndex((monitor) => monitor.mid === mid);
  }

  details(monitor) {
    try {
      const details = JSON.parse(monitor.details);
      return isObject(details) ? details : {};
    } catch {
      return {};
    }
  }

  // Stores the record sent by the client; the path's id and the account's key win over the
  // record's own. A changed mode sets the status, as starting or stopping a camera would.
  save(mid, ke, record) {
    const existing = this.find(mid);
    const saved = { ...record, mid, ke, details: detailsText(record.details, existing ? existing.details : '{}') };
    if (typeof saved.name !== 'string' || !saved.name.trim()) saved.name = existing ? existing.name : mid;
    if (!existing || saved.mode !== existing.mode) saved.status = STATUS_OF_MODE[saved.mode] ?? (existing ? existing.status : 'idle');
    else saved.status = existing.status;
    if (existing) this.list[this.list.indexOf(existing)] = saved;
    else this.list.push(saved);
    this.store.save('monitors');
    return { added: !existing, monitor: saved };
  }

  remove(mid) {
    const index = this.index(mid);
    if (index < 0) return false;
    this.list.splice(index, 1);
    this.store.save('monitors');
    return true;
  }
}

module.exports = { Monitors, isObject };
