'use strict';
// The ONVIF side of each camera: the device data the server reports, and how a save payload
// changes it, group by group.

const ONVIF_UNAVAILABLE = 'ONVIF is not enabled for this camera.';
const NETWORK_LOCKED = 'Network settings are locked on this device.';

function resolutions(list) {
  return list.map(([Width, Height]) => ({ Width, Height }));
}

// A stored device: whether it speaks ONVIF, its data (without the clock), the clock's offset from
// the server's, and whether its network group refuses changes.
function deviceDataFor(monitor, index) {
  const details = JSON.parse(monitor.details);
  const address = typeof details.host === 'string' && details.host ? details.host : '192.0.2.10';
  const dhcp = index % 2 === 1;
  const data = {
    date: {
      DateTimeType: index % 3 === 1 ? 'Manual' : 'NTP',
      DaylightSavings: index % 2 === 0,
      TimeZone: { TZ: 'PST8PDT,M3.2.0,M11.1.0' },
    },
    ntp: { FromDHCP: false, NTPManual: index % 2 ? [{ Type: 'IPv4', IPv4Address: '192.0.2.1' }]
      : { Type: 'IPv4', IPv4Address: '192.0.2.1' } },
    hostname: monitor.mid.replace(/_/g, '-'),
    gateway: '192.0.2.1',
    networkInterface: {
      $: { token: 'eth0' },
      Enabled: true,
      IPv4: {
        Enabled: true,
        Config: dhcp
          ? { DHCP: true, FromDHCP: { Address: address, PrefixLength: 24 }, Manual: { Address: '', PrefixLength: 24 } }
          : { DHCP: false, Manual: { Address: address, PrefixLength: 24 } },
      },
    },
    dns: index === 4
      ? { FromDHCP: false, DNSManual: { Type: 'IPv4', IPv4Address: '192.0.2.53' } }
      : { FromDHCP: false, DNSManual: [{ Type: 'IPv4', IPv4Address: '192.0.2.53' }, { Type: 'IPv4', IPv4Address: '192.0.2.54' }] },
    protocols: [
      { Name: 'HTTP', Enabled: true, Port: 80 },
      { Name: 'HTTPS', Enabled: false, Port: 443 },
      { Name: 'RTSP', Enabled: true, Port: index === 0 ? [554, 8554] : 554 },
    ],
    videoEncoderOptions: index === 4
      ? { H265: { ResolutionsAvailable: resolutions([[2560, 1440], [1920, 1080]]) } }
      : {
        QualityRange: { Min: 1, Max: 10 },
        H264: {
          ResolutionsAvailable: resolutions([[1920, 1080], [1280, 720], [640, 360]]),
          H264ProfilesSupported: index === 2 ? 'Main' : ['Baseline', 'Main', 'High'],
          FrameRateRange: { Min: 1, Max: 30 },
          GovLengthRange: { Min: 1, Max: 150 },
        },
        ...(index === 0 ? { H265: { ResolutionsAvailable: resolutions([[1920, 1080]]) } } : {}),
      },
    videoEncoders: [
      {
        $: { token: 'main' }, Name: 'MainStream', Encoding: index === 4 ? 'H265' : 'H264',
        Resolution: { Width: 1920, Height: 1080 }, Quality: 5,
        RateControl: { FrameRateLimit: 15, EncodingInterval: 1, BitrateLimit: 4096 },
        H264: { GovLength: 30, H264Profile: 'Main' },
      },
      {
        $: { token: 'sub' }, Name: 'SubStream', Encoding: 'H264',
        Resolution: { Width: 640, Height: 360 }, Quality: 3,
        RateControl: { FrameRateLimit: 10, EncodingInterval: 1, BitrateLimit: 512 },
      },
    ],
    imagingSettings: index === 4 ? { ok: false }
      : { ok: true, Brightness: 50, Contrast: 50, ColorSaturation: 45, Sharpness: 30 },
  };
  return {
    available: details.is_onvif === '1',
    networkLocked: index === 2,
    clockOffsetMs: 0,
    data,
  };
}

// The device data as the camera reports it now.
function deviceReport(device, now = Date.now()) {
  const clock = new Date(now + device.clockOffsetMs);
  const data = structuredClone(device.data);
  data.date.UTCDateTime = {
    Date: { Year: clock.getUTCFullYear(), Month: clock.getUTCMonth() + 1, Day: clock.getUTCDate() },
    Time: { Hour: clock.getUTCHours(), Minute: clock.getUTCMinutes(), Second: clock.getUTCSeconds() },
  };
  return data;
}

class GroupError extends Error {}

function isObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function numberFrom(text, what) {
  const value = Number(text);
  if (text === '' || text === null || !Number.isFinite(value)) throw new GroupError(`${what} must be a number.`);
  return value;
}

function applyDateAndTime(device, group, now) {
  const date = device.data.date;
  if (typeof group.dateTimeType === 'string') date.DateTimeType = group.dateTimeType;
  if (typeof group.daylightSavings === 'boolean') date.DaylightSavings = group.daylightSavings;
  if (typeof group.timezone === 'string') date.TimeZone = { TZ: group.timezone };
  if (isObject(group.setNTP) && typeof group.setNTP.ipv4 === 'string')
    device.data.ntp = { FromDHCP: false, NTPManual: { Type: 'IPv4', IPv4Address: group.setNTP.ipv4 } };
  if (typeof group.utcDateTime === 'string') {
    const match = /^(\d{4})-(\d{1,2})-(\d{1,2}) (\d{1,2}):(\d{1,2}):(\d{1,2})$/.exec(group.utcDateTime.trim());
    if (!match) throw new GroupError('UTC date/time must read YYYY-MM-DD HH:MM:SS.');
    const [, y, mo, d, h, mi, s] = match.map(Number);
    const set = Date.UTC(y, mo - 1, d, h, mi, s);
    // A time typed close to the camera's own clock is the clock shown in the form: keep it.
    if (Math.abs(set - (now + device.clockOffsetMs)) > 120000) device.clockOffsetMs = set - now;
  }
}

function applyNetwork(device, group) {
  if (device.networkLocked && Object.keys(group).length) throw new GroupError(NETWORK_LOCKED);
  const data = device.data;
  if (isObject(group.setHostname) && typeof group.setHostname.name === 'string') data.hostname = group.setHostname.name;
  if (isObject(group.setGateway) && typeof group.setGateway.ipv4 === 'string') data.gateway = group.setGateway.ipv4;
  if (isObject(group.setNetworkInterface) && typeof group.setNetworkInterface.ipv4 === 'string') {
    data.networkInterface.IPv4.Config = { DHCP: false, Manual: { Address: group.setNetworkInterface.ipv4, PrefixLength: 24 } };
  }
  if (isObject(group.setDNS) && typeof group.setDNS.dns === 'string') {
    data.dns = {
      FromDHCP: false,
      DNSManual: group.setDNS.dns.split(',').map((part) => part.trim()).filter(Boolean)
        .map((IPv4Address) => ({ Type: 'IPv4', IPv4Address })),
    };
  }
  if (isObject(group.setProtocols)) {
    for (const protocol of data.protocols) {
      const port = group.setProtocols[protocol.Name];
      if (port !== undefined) protocol.Port = numberFrom(port, `${protocol.Name} port`);
    }
  }
}

function applyVideo(device, group) {
  const encoder = device.data.videoEncoders.find((item) => item.$.token === group.videoToken);
  if (!encoder) throw new GroupError(`No video encoder with the token "${group.videoToken}".`);
  const next = structuredClone(encoder);
  if (typeof group.Encoding === 'string') next.Encoding = group.Encoding;
  if (group.Quality !== undefined) next.Quality = numberFrom(group.Quality, 'Quality');
  if (isObject(group.H264)) {
    next.H264 = { ...next.H264 };
    if (typeof group.H264.H264Profile === 'string') next.H264.H264Profile = group.H264.H264Profile;
    if (group.H264.GovLength !== undefined) next.H264.GovLength = numberFrom(group.H264.GovLength, 'GOP length');
  }
  if (isObject(group.RateControl)) {
    next.RateControl = { ...next.RateControl };
    for (const key of ['FrameRateLimit', 'EncodingInterval', 'BitrateLimit']) {
      if (group.RateControl[key] !== undefined) next.RateControl[key] = numberFrom(group.RateControl[key], key);
    }
  }
  if (isObject(group.Resolution)) {
    next.Resolution = {
      Width: numberFrom(group.Resolution.Width, 'Width'), Height: numberFrom(group.Resolution.Height, 'Height'),
    };
  }
  Object.assign(encoder, next);
}

function applyImaging(device, group) {
  const imaging = device.data.imagingSettings;
  if (!isObject(imaging) || imaging.ok === false) throw new GroupError('This camera has no imaging settings.');
  const changes = {};
  for (const key of ['Brightness', 'Contrast', 'ColorSaturation', 'Sharpness']) {
    if (group[key] === undefined) continue;
    if (typeof group[key] !== 'number') throw new GroupError(`${key} must be a number.`);
    changes[key] = group[key];
  }
  Object.assign(imaging, changes);
}

const GROUPS = {
  DateandTime: applyDateAndTime,
  Network: applyNetwork,
  VideoConfiguration: applyVideo,
  Imaging: applyImaging,
};

// Applies each group of the payload on its own; returns one response per group, in payload
// order. A group that fails changes nothing; the others stay applied.
function applySave(device, payload, now = Date.now()) {
  const responses = {};
  for (const [name, group] of Object.entries(payload)) {
    const apply = GROUPS[name];
    if (!apply) {
      responses[name] = { ok: false, msg: `Unknown settings group "${name}".` };
      continue;
    }
    if (!isObject(group)) {
      responses[name] = { ok: false, msg: `"${name}" must be an object.` };
      continue;
    }
    const before = structuredClone(device);
    try {
      apply(device, group, now);
      responses[name] = { ok: true };
    } catch (error) {
      if (!(error instanceof GroupError)) throw error;
      Object.assign(device, before);
      responses[name] = { ok: false, msg: error.message };
    }
  }
  return responses;
}

module.exports = { deviceDataFor, deviceReport, applySave, ONVIF_UNAVAILABLE };
