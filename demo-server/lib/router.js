'use strict';
// Finds the handler of a request. Every address lies below the base path; sign-in is the base
// itself, administration addresses are "admin/" + token + "/accounts/" + ke + ..., and all others
// are token + "/" + resource + "/" + ke + ...; each segment is percent-decoded.
const { sendJson, refuse, readForm, dataObject, FormError } = require('./http_util');
const { NOT_AUTHORIZED } = require('./auth');
const { TileSet } = require('./tiles');
const mapTiles = new TileSet();

const LANDING_PAGE = Buffer.from('<!DOCTYPE html><html><head><title>Korvane demo server</title></head>' +
  '<body><h1>Korvane demo server</h1><p>Sign in with the Korvane Desktop app.</p></body></html>');

class HttpError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

// The request path below the base path as decoded segments; null when it is not below it.
function segmentsOf(pathname, basePath) {
  if (!`${pathname}/`.startsWith(basePath)) return null;
  const rest = pathname.slice(basePath.length);
  if (rest === '') return [];
  const segments = rest.split('/');
  if (segments[segments.length - 1] === '') segments.pop();
  try {
    return segments.map(decodeURIComponent);
  } catch {
    throw new HttpError(400, 'Malformed address.');
  }
}

// What a handler is given.
class RequestContext {
  constructor(server, req, res, url, { token, ke, rest }) {
    Object.assign(this, { server, req, res, url, token, ke, rest, method: req.method });
  }

  expect(method) {
    if (this.method !== method) throw new HttpError(405, `Use ${method} for this address.`);
  }

  async data() {
    this.expect('POST');
    return dataObject(await this.form());
  }

  async form() {
    this.expect('POST');
    return readForm(this.req);
  }

  json(value) {
    sendJson(this.res, 200, value);
  }

  // A write the server declines: "ok" false with the reason, as the client shows it.
  decline(msg) {
    sendJson(this.res, 200, { ok: false, msg });
  }

  monitor(mid) {
    const monitor = this.server.monitors.find(mid);
    if (!monitor) throw new HttpError(404, `Monitor ${mid} not found.`);
    return monitor;
  }

  async media(monitor) {
    try {
      return await this.server.media.camera({ mid: monitor.mid, name: monitor.name, index: this.server.monitors.index(monitor.mid) });
    } catch (error) {
      throw new HttpError(503, `The camera's video is not available: ${error.message}`);
    }
  }
}

class Router {
  constructor(server, routes, adminRoutes) {
    this.server = server;
    this.routes = routes;
    this.adminRoutes = adminRoutes;
  }

  async handle(req, res) {
    const { server } = this;
    const url = new URL(req.url, 'http://localhost');
    try {
      const segments = segmentsOf(url.pathname, server.options.basePath);
      if (!segments) throw new HttpError(404, 'Not found.');
      if (server.faults && await server.faults.intercept(req, res, segments)) return;
      await this.dispatch(req, res, url, segments);
    } catch (error) {
      if (res.headersSent) {
        res.destroy();
      } else if (error instanceof HttpError || error.status) {
        refuse(res, error.status, error.message);
      } else if (error instanceof FormError) {
        sendJson(res, 200, { ok: false, msg: error.message });
      } else {
        console.error(`demo-server: ${req.method} ${url.pathname}: ${error.stack || error}`);
        refuse(res, 500, 'Internal server error.');
      }
    }
  }

  async dispatch(req, res, url, segments) {
    const { auth } = this.server;
    if (segments.length === 0) {
      if (req.method === 'POST') {
        sendJson(res, 200, auth.signIn(await readForm(req)));
      } else {
        res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Content-Length': LANDING_PAGE.length });
        res.end(LANDING_PAGE);
      }
      return;
    }
    if (segments[0] === 'tiles' && req.method === 'GET') {
      if (mapTiles.serve(res, segments.slice(1))) return;
      throw new HttpError(404, 'No such tile.');
    }
    let table = this.routes;
    let [token, resource, ke, ...rest] = segments;
    if (segments[0] === 'admin') {
      table = this.adminRoutes;
      [, token, resource, ke, ...rest] = segments;
    }
    const handler = Object.hasOwn(table, resource) ? table[resource] : null;
    if (!handler) throw auth.isToken(token) ? new HttpError(404, 'Not found.') : new HttpError(401, NOT_AUTHORIZED);
    if (!auth.admit(res, token, ke)) return;
    const handled = await handler(new RequestContext(this.server, req, res, url, { token, ke, rest }));
    if (handled === false) throw new HttpError(404, 'Not found.');
  }
}

module.exports = { Router, HttpError };
