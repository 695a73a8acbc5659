'use strict';
// Command-line options of the demo server.
const os = require('node:os');
const path = require('node:path');
const { DEFAULT_VIDEO } = require('./media/make');

const DEFAULTS = Object.freeze({
  port: 8080,
  host: '127.0.0.1',
  dataDir: path.join(process.env.XDG_DATA_HOME || path.join(os.homedir(), '.local', 'share'),
    'korvane-demo-server'),
  mediaDir: null, // <dataDir>/media
  cameras: 8,
  basePath: '/',
  mail: 'demo@korvane.local',
  password: 'korvane-demo',
  reset: false,
  testControl: false,
  tls: false,
  eventIntervalMs: 3000,
  video: DEFAULT_VIDEO,
});

const MAX_CAMERAS = 32;

const USAGE = `Usage: node server.js [options]
  --port N            port to listen on (default 8080; 0 picks a free one)
  --host ADDRESS      address to listen on (default 127.0.0.1)
  --data-dir DIR      where the state and media live (default ~/.local/share/korvane-demo-server)
  --media-dir DIR     where the made media live (default DATA-DIR/media)
  --cameras N         monitors of a fresh data dir, 1 to ${MAX_CAMERAS} (default 8)
  --base-path /sub/   serve everything below this path (default /)
  --mail ADDRESS      the demo account's e-mail address (default ${DEFAULTS.mail})
  --password TEXT     the demo account's password (default ${DEFAULTS.password})
  --reset             forget the stored state and start afresh
  --test-control      accept fault-injection requests from loopback
  --tls               serve https with a self-signed certificate kept in DATA-DIR/tls
  --event-interval MS time between real-time socket messages (default 3000)
  --video WxH@FPS     the cameras' picture size and frame rate (default 640x360@15)
  --help              print this text`;

class OptionError extends Error {}

// "/nvr" and "nvr/" both become "/nvr/"; "" and "/" stay the root.
function normalizeBasePath(text) {
  const parts = text.split('/').filter((part) => part !== '');
  if (parts.some((part) => part === '.' || part === '..' || !/^[A-Za-z0-9._~-]+$/.test(part)))
    throw new OptionError(`--base-path: "${text}" is not a plain path`);
  return parts.length ? `/${parts.join('/')}/` : '/';
}

function integerIn(name, text, min, max) {
  const value = Number(text);
  if (!Number.isInteger(value) || value < min || value > max)
    throw new OptionError(`${name}: expected a whole number from ${min} to ${max}, got "${text}"`);
  return value;
}

// "1280x720@25": even sizes (H.264 in 4:2:0) from 64x64 to 3840x2160, 1 to 60 frames a second.
function videoFormat(text) {
  const match = /^(\d+)x(\d+)@(\d+)$/.exec(text);
  const video = match && { width: Number(match[1]), height: Number(match[2]), fps: Number(match[3]) };
  if (!video || video.width % 2 || video.height % 2 || video.width < 64 || video.height < 64 ||
      video.width > 3840 || video.height > 2160 || video.fps < 1 || video.fps > 60)
    throw new OptionError(`--video: expected WIDTHxHEIGHT@FPS such as 1280x720@25, got "${text}"`);
  return Object.freeze(video);
}

// Returns the options; explicit marks which of mail and password were given on the command line.
function parseOptions(argv) {
  const options = { ...DEFAULTS, explicit: new Set() };
  const takesValue = new Set(['--port', '--host', '--data-dir', '--media-dir', '--cameras',
    '--base-path', '--mail', '--password', '--event-interval', '--video']);
  for (let i = 0; i < argv.length; ++i) {
    let arg = argv[i];
    let value;
    const eq = arg.indexOf('=');
    if (arg.startsWith('--') && eq > 0) {
      value = arg.slice(eq + 1);
      arg = arg.slice(0, eq);
    }
    if (takesValue.has(arg) && value === undefined) {
      if (i + 1 >= argv.length) throw new OptionError(`${arg} needs a value`);
      value = argv[++i];
    }
    switch (arg) {
      case '--port': options.port = integerIn(arg, value, 0, 65535); break;
      case '--host': options.host = value; break;
      case '--data-dir': options.dataDir = path.resolve(value); break;
      case '--media-dir': options.mediaDir = path.resolve(value); break;
      case '--cameras': options.cameras = integerIn(arg, value, 1, MAX_CAMERAS); break;
      case '--base-path': options.basePath = normalizeBasePath(value); break;
      case '--mail': options.mail = value.trim(); options.explicit.add('mail'); break;
      case '--password': options.password = value; options.explicit.add('password'); break;
      case '--event-interval': options.eventIntervalMs = integerIn(arg, value, 50, 3600000); break;
      case '--video': options.video = videoFormat(value); break;
      case '--reset': options.reset = true; break;
      case '--test-control': options.testControl = true; break;
      case '--tls': options.tls = true; break;
      case '--help': options.help = true; break;
      default: throw new OptionError(`unknown option "${argv[i]}"`);
    }
  }
  if (!options.mail) throw new OptionError('--mail must not be empty');
  if (!options.password) throw new OptionError('--password must not be empty');
  options.mediaDir = options.mediaDir || path.join(options.dataDir, 'media');
  return options;
}

// Options for code that starts the server itself (tests, benchmarks).
function withDefaults(overrides) {
  const options = { ...DEFAULTS, explicit: new Set(), ...overrides };
  options.basePath = normalizeBasePath(options.basePath);
  options.mediaDir = options.mediaDir || path.join(options.dataDir, 'media');
  return options;
}

module.exports = { parseOptions, withDefaults, normalizeBasePath, OptionError, USAGE, MAX_CAMERAS };
