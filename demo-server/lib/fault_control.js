'use strict';
// Fault injection for tests, on only with --test-control and only for loopback callers.
// POST {base}__test/faults with a JSON fault adds it; DELETE clears them all; GET lists them.
// A fault applies to requests whose address below the base path, with session tokens left out
// and no query, equals its "path" ("" is sign-in, "monitor/KE", "admin/accounts/KE"); a path
// ending in "*" matches every address that starts with the rest.
const { sendJson, refuse } = require('./http_util');

const CONTROL = '__test';
const KINDS = ['delayMs', 'status', 'body', 'nonJson', 'cut', 'noAnswer'];

function isLoopback(address) {
  return address === '::1' || /^(::ffff:)?127\./.test(address || '');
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

// A fault as sent, checked: {path, method?, times?, delayMs?, status?, body?, nonJson?, cut?, noAnswer?}.
function checkedFault(value) {
  if (value === null || typeof value !== 'object' || typeof value.path !== 'string')
    throw new Error('A fault needs a "path".');
  if (!KINDS.some((kind) => value[kind] !== undefined)) throw new Error(`A fault needs one of ${KINDS.join(', ')}.`);
  if (value.status !== undefined && !(Number.isInteger(value.status) && value.status >= 100 && value.status <= 599))
    throw new Error('"status" must be an HTTP status.');
  return { ...value, path: value.path.replace(/^\/+/, '') };
}

class FaultControl {
  constructor(auth) {
    this.auth = auth;
    this.faults = [];
    this.held = new Set();
  }

  // Answers control requests and applies faults. True when the request needs nothing more.
  async intercept(req, res, segments) {
    if (segments[0] === CONTROL && segments[1] === 'faults' && segments.length === 2) {
      await this.control(req, res);
      return true;
    }
    const fault = this.match(req, segments);
    if (!fault) return false;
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

  async control(req, res) {
    if (!isLoopback(req.socket.remoteAddress)) {
      refuse(res, 403, 'Fault control only answers loopback callers.');
      return;
    }
    if (req.method === 'GET') {
      sendJson(res, 200, { ok: true, faults: this.faults });
    } else if (req.method === 'DELETE') {
      this.faults = [];
      sendJson(res, 200, { ok: true });
    } else if (req.method === 'POST') {
      try {
        const fault = checkedFault(await readJson(req));
        this.faults.push(fault);
        sendJson(res, 200, { ok: true, fault });
      } catch (error) {
        refuse(res, 400, error.message);
      }
    } else {
      refuse(res, 405, 'Use GET, POST or DELETE.');
    }
  }

  match(req, segments) {
    const key = segments.filter((segment) => !this.auth.isToken(segment)).join('/');
    const fault = this.faults.find((item) =>
      (item.method === undefined || item.method === req.method) &&
      (item.path.endsWith('*') ? key.startsWith(item.path.slice(0, -1)) : key === item.path));
    if (!fault) return null;
    if (fault.times !== undefined && --fault.times <= 0) this.faults.splice(this.faults.indexOf(fault), 1);
    return fault;
  }

  // Lets go of requests held without an answer.
  close() {
    for (const socket of this.held) socket.destroy();
  }
}

module.exports = { FaultControl };
