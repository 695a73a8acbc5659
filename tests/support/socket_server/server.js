'use strict';
// The socket.io server the client's socket tests start on 127.0.0.1.
//
// Options:
//   --port N            port to listen on; 0 (the default) takes a free one
//   --path P            socket.io path (default "/socket.io")
//   --ping-interval MS  --ping-timeout MS   heartbeat settings (socket.io's defaults otherwise)
//   --key FILE --cert FILE                  serve https with this key and certificate
//   --sign-in JSON      answer to a POST whose query is "json=true" (any path); 404 otherwise
//   --on-init JSON      list of [event, ...args] emitted to a client after each "f" init
//   --refuse TEXT       refuses every namespace connection with this message
//
// Reports one JSON object per line on stdout:
//   {"listening": port}  {"connected": id, "clients": n}  {"disconnected": reason, "clients": n}
//   {"event": name, "args": [...], "ack": bool}
// Reads one JSON command per line on stdin:
//   {"emit": [[event, ...args], ...]}  sends to every client
//   {"disconnect": true}                 ends every client's namespace connection
//   {"drop": true}                       closes every client's transport (the client reconnects)
//   {"status": true}                     reports {"status": true, "clients": n, "sockets": n}:
//                                        open transports and joined namespace connections

const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const readline = require('node:readline');
const { parseArgs } = require('node:util');
const { Server } = require('socket.io');

const { values: options } = parseArgs({
  options: {
    port: { type: 'string', default: '0' },
    path: { type: 'string', default: '/socket.io' },
    'ping-interval': { type: 'string' },
    'ping-timeout': { type: 'string' },
    key: { type: 'string' },
    cert: { type: 'string' },
    'sign-in': { type: 'string' },
    'on-init': { type: 'string', default: '[]' },
    refuse: { type: 'string' },
  },
});

const report = (line) => process.stdout.write(JSON.stringify(line) + '\n');

function answerHttp(request, response) {
  const query = new URL(request.url, 'http://host').search;
  if (request.method === 'POST' && query === '?json=true' && options['sign-in'] !== undefined) {
    request.resume();
    request.on('end', () => {
      response.writeHead(200, { 'Content-Type': 'application/json' });
      response.end(options['sign-in']);
    });
    return;
  }
  response.writeHead(404);
  response.end();
}

const server = options.key
  ? https.createServer(
      { key: fs.readFileSync(options.key), cert: fs.readFileSync(options.cert) },
      answerHttp,
    )
  : http.createServer(answerHttp);

const serverOptions = { path: options.path };
if (options['ping-interval'] !== undefined)
  serverOptions.pingInterval = Number(options['ping-interval']);
if (options['ping-timeout'] !== undefined)
  serverOptions.pingTimeout = Number(options['ping-timeout']);
const io = new Server(server, serverOptions);
const onInit = JSON.parse(options['on-init']);
if (options.refuse !== undefined)
  io.use((socket, next) => next(new Error(options.refuse)));

io.on('connection', (socket) => {
  report({ connected: socket.id, clients: io.engine.clientsCount });
  socket.onAny((event, ...args) => {
    const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
    report({ event, args, ack: ack !== null });
    if (ack)
      ack({ ok: true });
    if (event === 'f' && args[0] && args[0].f === 'init')
      for (const [name, ...payload] of onInit)
        socket.emit(name, ...payload);
  });
  socket.on('disconnect', (reason) => {
    // The engine counts a closing client until its transport is gone.
    setImmediate(() => report({ disconnected: reason, clients: io.engine.clientsCount }));
  });
});

readline.createInterface({ input: process.stdin }).on('line', (line) => {
  const command = JSON.parse(line);
  if (command.emit)
    for (const [name, ...payload] of command.emit)
      io.emit(name, ...payload);
  if (command.disconnect)
    io.disconnectSockets();
  if (command.drop)
    for (const socket of io.sockets.sockets.values())
      socket.conn.close();
  if (command.status)
    report({ status: true, clients: io.engine.clientsCount, sockets: io.sockets.sockets.size });
});

server.listen(Number(options.port), '127.0.0.1', () => report({ listening: server.address().port }));
