'use strict';
// The real-time socket: Socket.IO at the base path + "socket.io". A client introduces itself
// with an "f" init holding its token, group key and user id; once accepted it gets
// {"f": "init_success"} and from then on the account's "f" messages: monitor status reports and
// detector events, one every interval.
const { Server } = require('socket.io');

const STATUS_CODES = { watching: 2, recording: 3, idle: 0, started: 1 };

class RealTimeSocket {
  constructor(httpServer, { basePath, auth, monitors, intervalMs }) {
    this.auth = auth;
    this.monitors = monitors;
    this.count = 0;
    this.io = new Server(httpServer, { path: `${basePath}socket.io`, serveClient: false });
    this.io.on('connection', (socket) => {
      socket.on('f', (payload, ack) => this.onMessage(socket, payload, ack));
    });
    this.timer = setInterval(() => this.broadcast(), intervalMs);
    this.timer.unref();
  }

  get room() {
    return `ke:${this.auth.account.user.ke}`;
  }

  onMessage(socket, payload, ack) {
    if (payload === null || typeof payload !== 'object' || payload.f !== 'init') return;
    const accepted = this.auth.acceptsInit(payload);
    if (accepted) {
      socket.join(this.room);
      socket.emit('f', { f: 'init_success', ke: payload.ke, uid: payload.uid });
    }
    if (typeof ack === 'function') ack(accepted ? { ok: true } : { ok: false, msg: 'Not Authorized' });
  }

  // Alternately a monitor's status and a detector event on an active monitor.
  message() {
    const list = this.monitors.list;
    if (!list.length) return null;
    const turn = this.count++;
    const monitor = list[Math.floor(turn / 2) % list.length];
    const base = { ke: monitor.ke, mid: monitor.mid, id: monitor.mid, time: new Date().toISOString() };
    const active = monitor.status === 'watching' || monitor.status === 'recording';
    if (turn % 2 === 0 || !active) {
      return { f: 'monitor_status', ...base, status: monitor.status, code: STATUS_CODES[monitor.status] ?? -1 };
    }
    return {
      f: 'detector_trigger', ...base,
      details: { reason: 'motion', plug: 'built-in', name: 'Full Frame', confidence: 50 + (turn % 50) },
    };
  }

  broadcast() {
    const message = this.message();
    if (message) this.io.to(this.room).emit('f', message);
  }

  // Ends every client's connection, as a network failure would: without a goodbye, so that
  // clients reconnect.
  dropAll() {
    for (const socket of this.io.of('/').sockets.values()) socket.conn.close();
  }

  close() {
    clearInterval(this.timer);
    this.io.close();
  }
}

module.exports = { RealTimeSocket };
