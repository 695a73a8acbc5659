'use strict';
// Shared by the tests: a server on a free loopback port with its own data dir and the media dir
// that every test run shares (made once, keyed by the media version), sign-in and requests.
const { execFile } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, after } = require('node:test');
const { DemoServer } = require('../lib/app');
const { withDefaults } = require('../lib/options');
const { MEDIA_VERSION } = require('../lib/media/make');

const MEDIA_DIR = path.join(os.tmpdir(), `korvane-demo-media-v${MEDIA_VERSION}`);
const MAIL = 'demo@korvane.local';
const PASSWORD = 'korvane-demo';

function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-demo-test-'));
}

// Starts a server; options override the defaults (port 0, quick socket, and a fresh data dir
// that closing removes).
async function startServer(options = {}) {
  const ownDataDir = options.dataDir ? null : tempDir();
  const server = new DemoServer(withDefaults({
    port: 0, dataDir: ownDataDir, mediaDir: MEDIA_DIR, eventIntervalMs: 100, ...options,
  }));
  await server.start();
  if (ownDataDir) {
    const close = server.close.bind(server);
    server.close = async () => {
      await close();
      fs.rmSync(ownDataDir, { recursive: true, force: true });
    };
  }
  return server;
}

async function signIn(url, mail = MAIL, pass = PASSWORD) {
  const response = await fetch(`${url}?json=true`, {
    method: 'POST', body: new URLSearchParams({ mail, pass, machineID: 'KorvaneClient' }),
  });
  return response.json();
}

// A signed-in client: addresses are relative to base + token + "/".
class Client {
  constructor(url, user) {
    this.url = url;
    this.user = user;
    this.token = user.auth_token;
    this.ke = user.ke;
  }

  static async signIn(url, mail, pass) {
    const answer = await signIn(url, mail, pass);
    if (!answer.ok) throw new Error(`sign-in failed: ${answer.msg}`);
    return new Client(url, answer.$user);
  }

  address(pathText, query) {
    const search = query ? `?${new URLSearchParams(query)}` : '';
    return `${this.url}${this.token}/${pathText}${search}`;
  }

  async get(pathText, query) {
    return answerOf(await fetch(this.address(pathText, query)));
  }

  async post(pathText, fields) {
    return answerOf(await fetch(this.address(pathText), { method: 'POST', body: new URLSearchParams(fields) }));
  }

  // A form POST whose "data" is the JSON text of the value.
  async postData(pathText, value) {
    return this.post(pathText, { data: JSON.stringify(value) });
  }

  async adminGet(pathText) {
    return answerOf(await fetch(`${this.url}admin/${this.token}/${pathText}`));
  }

  async adminPostData(pathText, value) {
    return answerOf(await fetch(`${this.url}admin/${this.token}/${pathText}`, {
      method: 'POST', body: new URLSearchParams({ data: JSON.stringify(value) }),
    }));
  }
}

// For a test file: one server and a signed-in client, started before its tests and closed after.
function signedInServer() {
  const demo = {};
  before(async () => {
    demo.server = await startServer();
    demo.client = await Client.signIn(demo.server.url);
  });
  after(() => demo.server.close());
  return demo;
}

async function answerOf(response) {
  const bytes = Buffer.from(await response.arrayBuffer());
  const text = bytes.toString('utf8');
  let json;
  try {
    json = JSON.parse(text);
  } catch {
    json = undefined;
  }
  return { status: response.status, type: response.headers.get('content-type'), bytes, text, json };
}

// Local date-times as the client sends them in queries.
function localIso(date) {
  const pad = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T${pad(date.getHours())}:` +
    `${pad(date.getMinutes())}:${pad(date.getSeconds())}`;
}

function dayQuery(daysAgo) {
  const now = new Date();
  const start = new Date(now.getFullYear(), now.getMonth(), now.getDate() - daysAgo);
  const end = new Date(start.getFullYear(), start.getMonth(), start.getDate() + 1);
  return { start: localIso(start), end: localIso(end) };
}

// Decodes the first frames of a stream or file with ffprobe.
function probeFrames(url, frames = 10) {
  return new Promise((resolve, reject) => {
    execFile('ffprobe', ['-v', 'error', '-select_streams', 'v:0', '-read_intervals', `%+#${frames}`, '-count_frames',
      '-show_entries', 'stream=codec_name,width,height,nb_read_frames', '-of', 'json', url],
    { timeout: 30000 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`ffprobe ${url}: ${stderr || error.message}`));
      else resolve(JSON.parse(stdout).streams[0]);
    });
  });
}

module.exports = { startServer, signedInServer, signIn, Client, dayQuery, localIso, probeFrames, tempDir, MEDIA_DIR, MAIL, PASSWORD };
