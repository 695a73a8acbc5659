'use strict';
// Fault injection for tests, on only with --test-control and only for loopback callers.
// POST {base}__test/faults with a JSON fault adds it; DELETE clears them all; GET lists them.
// DELETE {base}__test/sessions revokes every sign-in (their tokens are answered with 401 from
// then on); DELETE {base}__test/sockets drops every real-time socket connection.
// A fault applies to requests whose address below the base path, with session tokens left out
// and no query, equals its "path" ("" is sign-in, "monitor/KE", "admin/accounts/KE"); a path
// ending in "*" matches every address that starts with the rest. A fault with "endOpen" also
// ends the matching requests under way when it is added (a stream being sent is cut off).
const { sendJson, refuse } = require('./http_util');

const CONTROL = '__test';
const KINDS = ['delayMs', 'status', 'body', 'nonJson', 'cut', 'noAnswer'];

function isLoopback(address) {
  return address === '::1' || /^(::ffff:)?127\./.test(address || '');
}

function applies(fault, req, key) {
  return (fault.method === undefined || fault.method === req.method) &&
    (fault.path.endsWith('*') ? key.startsWith(fault.path.slice(0, -1)) : key === fault.path);
}

// True when a control request may go on: from loopback, and with `method` when one is named.
function admitted(req, res, method) {
  if (!isLoopback(req.socket.remoteAddress)) {
    refuse(res, 403, 'Fault control only answers loopback callers.');
    return false;
  }
  if (method && req.method !== method) {
    refuse(res, 405, `Use ${method}.`);
    return false;
  }
  return true;
}

function readJson(req) {
  return new Promise((resolve, reject) => {
    let text = '';
    req.setEncoding('utf8');
    req.on('data', (chunk) => { text += chunk; });
    req.on('end', () => {
      try {
        resolve(JSON.parse(text));
      } catch {
        reject(new Error('The fault must be JSON.'));
      }
    });
    req.on('error', reject);
  });
}

// A fault as sent, checked: {path, method?, times?, endOpen?, delayMs?, status?, body?, nonJson?, cut?,
// noAnswer?}.
function checkedFault(value) {
  if (value === null || typeof value !== 'object' || typeof value.path !== 'string')
    throw new Error('A fault needs a "path".');
  if (!KINDS.some((kind) => value[kind] !== undefined)) throw new Error(`A fault needs one of ${KINDS.join(', ')}.`);
  if (value.status !== undefined && !(Number.isInteger(value.status) && value.status >= 100 && value.status <= 599))
    throw new Error('"status" must be an HTTP status.');
  return { ...value, path: value.path.replace(/^\/+/, '') };
}

class FaultControl {
  // dropSockets: ends every real-time socket connection.
  constructor(auth, { dropSockets }) {
    this.auth = auth;
    this.dropSockets = dropSockets;
    this.faults = [];
    this.held = new Set();
    this.open = new Set(); // requests under way that no fault touched: {req, key}
  }

  // Answers control requests and applies faults. True when the request needs nothing more.
  async intercept(req, res, segments) {
    if (segments[0] === CONTROL && segments.length === 2) {
      const answer = this.answers[segments[1]];
      if (answer) {
        await answer.call(this, req, res);
        return true;
      }
    }
    const key = this.keyOf(segments);
    const fault = this.match(req, key);
    if (!fault) {
      const request = { req, key };
      this.open.add(request);
      req.socket.once('close', () => this.open.delete(request));
      return false;
    }
    if (fault.delayMs) await new Promise((resolve) => setTimeout(resolve, fault.delayMs));
    if (fault.cut) {
      req.socket.destroy();
      return true;
    }
    if (fault.noAnswer) {
      this.held.add(req.socket);
      req.socket.on('close', () => this.held.delete(req.socket));
      return true;
    }
    if (fault.nonJson || fault.body !== undefined || fault.status !== undefined) {
      const body = fault.body ?? (fault.nonJson ? '<html><body><h1>502 Bad Gateway</h1></body></html>' : '');
      const type = fault.nonJson ? 'text/html; charset=utf-8' : 'application/json; charset=utf-8';
      res.writeHead(fault.status ?? 200, { 'Content-Type': type, 'Content-Length': Buffer.byteLength(body) });
      res.end(body);
      return true;
    }
    return false;
  }

  get answers() {
    return { faults: this.faultList, sessions: this.revokeSessions, sockets: this.dropAllSockets };
  }

  async faultList(req, res) {
    if (!admitted(req, res)) return;
    if (req.method === 'GET') {
      sendJson(res, 200, { ok: true, faults: this.faults });
    } else if (req.method === 'DELETE') {
      this.faults = [];
      sendJson(res, 200, { ok: true });
    } else if (req.method === 'POST') {
      try {
        const fault = checkedFault(await readJson(req));
        this.faults.push(fault);
        if (fault.endOpen) this.endOpen(fault);
        sendJson(res, 200, { ok: true, fault });
      } catch (error) {
        refuse(res, 400, error.message);
      }
    } else {
      refuse(res, 405, 'Use GET, POST or DELETE.');
    }
  }

  revokeSessions(req, res) {
    if (!admitted(req, res, 'DELETE')) return;
    this.auth.forgetAll();
    sendJson(res, 200, { ok: true });
  }

  dropAllSockets(req, res) {
    if (!admitted(req, res, 'DELETE')) return;
    this.dropSockets();
    sendJson(res, 200, { ok: true });
  }

  keyOf(segments) {
    return segments.filter((segment) => !this.auth.isToken(segment)).join('/');
  }

  match(req, key) {
    const fault = this.faults.find((item) => applies(item, req, key));
    if (!fault) return null;
    if (fault.times !== undefined && --fault.times <= 0) this.faults.splice(this.faults.indexOf(fault), 1);
    return fault;
  }

  endOpen(fault) {
    for (const { req, key } of this.open) {
      if (applies(fault, req, key)) req.socket.destroy();
    }
  }

  // Lets go of requests held without an answer.
  close() {
    for (const socket of this.held) socket.destroy();
  }
}

module.exports = { FaultControl };
