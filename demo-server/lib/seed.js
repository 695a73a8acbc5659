'use strict';
// The state of a fresh data dir.
const { randomId } = require('./ids');
const { hashPassword } = require('./passwords');
const { seedMonitors } = require('./seed_monitors');
const { deviceDataFor } = require('./onvif_device');

const HOUR = 3600 * 1000;
const DAY = 24 * HOUR;

function accountDetails() {
  return {
    lang: 'en_US',
    theme: 'dark',
    size: '10000',
    days: '7',
    event_days: '10',
    log_days: '10',
    timelapse_days: '30',
    notify_email: '1',
    notify_addresses: 'security@korvane.local,frontdesk@korvane.local',
    notify_template: 'Motion on {{name}} at {{time}}.',
    webhook: '0',
    webhook_url: '',
    factorAuth: '0',
    factor_mail: '',
    allowed_ips: '',
    sub_menu: '1',
  };
}

function permissionFlags(on) {
  const keys = ['auth_socket', 'create_api_keys', 'edit_user', 'edit_permissions', 'get_monitors',
    'edit_monitors', 'control_monitors', 'get_logs', 'watch_stream', 'watch_snapshot',
    'watch_videos', 'delete_videos', 'get_alarms', 'edit_alarms'];
  return Object.fromEntries(keys.map((key) => [key, on.includes(key) ? '1' : '0']));
}

function seedApiKeys(ke, uid, mids, now) {
  return [
    {
      ke, uid, code: randomId(30), ip: '0.0.0.0', time: new Date(now - 20 * DAY).toISOString(),
      details: {
        treatAsSub: '0', permissionSet: '',
        ...permissionFlags(['auth_socket', 'get_monitors', 'edit_monitors', 'control_monitors',
          'get_logs', 'watch_stream', 'watch_snapshot', 'watch_videos', 'delete_videos',
          'get_alarms', 'edit_alarms']),
        monitorsRestricted: '0', monitorPermissions: {},
      },
    },
    {
      ke, uid, code: randomId(30), ip: '127.0.0.1,192.0.2.50', time: new Date(now - 3 * DAY).toISOString(),
      details: {
        treatAsSub: '1', permissionSet: 'Viewers',
        ...permissionFlags(['get_monitors', 'watch_stream', 'watch_snapshot']),
        monitorsRestricted: '1',
        monitorPermissions: {
          monitors: mids.slice(0, 2), monitor_edit: [], video_view: mids.slice(0, 1), video_delete: [],
        },
      },
    },
  ];
}

function seedPermissionSets(ke, mids) {
  return [
    {
      ke, name: 'Viewers',
      details: {
        allmonitors: '0', monitor_create: '0', user_change: '0', view_logs: '0', edit_permissions: '0',
        monitors: mids.slice(0, 3), monitor_edit: [], video_view: mids.slice(0, 3), video_delete: [],
      },
    },
    {
      ke, name: 'Operators',
      details: {
        allmonitors: '1', monitor_create: '1', user_change: '0', view_logs: '1', edit_permissions: '0',
        monitors: mids, monitor_edit: mids, video_view: mids, video_delete: mids.slice(0, 1),
      },
    },
  ];
}

function seedSubAccounts(ke, mids) {
  return [
    {
      uid: randomId(8), ke, mail: 'guard@korvane.local', password: hashPassword(randomId(16)),
      details: {
        permissionSet: 'Viewers', allmonitors: '0', monitor_create: '0', user_change: '0',
        view_logs: '1', edit_permissions: '0',
        monitors: mids.slice(0, 3), monitor_edit: [], video_view: mids.slice(0, 3), video_delete: [],
      },
    },
    {
      uid: randomId(8), ke, mail: 'installer@korvane.local', password: hashPassword(randomId(16)),
      details: {
        permissionSet: '', allmonitors: '1', monitor_create: '1', user_change: '1', view_logs: '1',
        edit_permissions: '1', monitors: mids, monitor_edit: mids, video_view: mids, video_delete: mids,
      },
    },
  ];
}

// Log lines in every shape the client reads: "info" as JSON text of an array or an object, as an
// array or object itself, as plain text, a number, blank or missing; some without a time.
function seedLogs(ke, mids, now) {
  const at = (hoursAgo) => new Date(now - hoursAgo * HOUR).toISOString();
  const [first, second, third] = mids;
  const lines = [
    { mid: first, info: JSON.stringify(['info', 'Monitor', 'started', 'watching']), time: at(150) },
    { mid: second, info: JSON.stringify({ type: 'warning', msg: 'Camera connection slow, retrying' }), time: at(120) },
    { mid: '', info: JSON.stringify({ level: 'info', message: 'Storage check passed' }), time: at(96) },
    { mid: third, info: { type: 'error', msg: 'Stream failed to start: connection refused' }, time: at(72) },
    { mid: first, info: ['warn', 'Detector', 'skipped', 'frames'], time: at(50) },
    { mid: '', info: 'Server started', time: at(48) },
    { mid: second, info: JSON.stringify({ type: 'detector', code: 3, reason: 'motion' }), time: at(30) },
    { mid: third, info: JSON.stringify(['fail']), time: at(24) },
    { mid: '', info: '{not json', time: at(12) },
    { mid: first, info: 42, time: at(6) },
    { mid: '', info: '   ' },
    { mid: second, time: at(2) },
    { mid: '', info: { level: 'error', msg: 'Disk usage above 90%' }, time: at(1) },
  ];
  return lines.map((line) => ({ ke, ...line }));
}

function seedState({ mail, password, cameras }) {
  const now = Date.now();
  const ke = randomId(10);
  const uid = randomId(8);
  const monitors = seedMonitors(ke, cameras);
  const mids = monitors.map((monitor) => monitor.mid);
  const onvif = {};
  monitors.forEach((monitor, index) => { onvif[monitor.mid] = deviceDataFor(monitor, index); });
  return {
    account: { user: { uid, ke, mail, details: accountDetails() }, password: hashPassword(password) },
    monitors,
    apiKeys: seedApiKeys(ke, uid, mids, now),
    subAccounts: seedSubAccounts(ke, mids),
    permissions: seedPermissionSets(ke, mids),
    logs: seedLogs(ke, mids, now),
    onvif,
    deletions: { timelapse: [] },
    fileBin: { seeded: false, files: [] },
    sessions: [],
  };
}

module.exports = { seedState };
