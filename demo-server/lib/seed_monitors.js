'use strict';
// The monitors of a fresh data dir: every stream type and status the client knows, some with a
// geolocation, detection regions and event filters.

const CATALOGUE = [
  { mid: 'front_door', name: 'Front Door', stream: 'hls', status: 'watching',
    geo: '@49.2622,-123.2450,17z,45,70,0.25' },
  { mid: 'driveway', name: 'Driveway', stream: 'mjpeg', status: 'recording',
    geo: '49.2610,-123.2460' },
  { mid: 'backyard', name: 'Backyard', stream: 'flv', status: 'idle',
    geo: '49.2605,-123.2475,18z,0,90,0.1' },
  { mid: 'garage', name: 'Garage', stream: 'mp4', status: 'started', geo: '' },
  { mid: 'lobby', name: 'Lobby', stream: 'h264', status: 'watching',
    geo: '49.2630,-123.2440,16z,270,50,0.4' },
  { mid: 'loading_dock', name: 'Loading Dock', stream: 'b64', status: '', geo: '', onvif: false },
  { mid: 'warehouse', name: 'Warehouse', stream: '', status: 'recording', geo: '' },
  { mid: 'parking_lot', name: 'Parking Lot', stream: 'hls', status: 'idle',
    geo: '@49.2599,-123.2431,17z,135,100,0.3' },
];

const STREAM_TYPES = ['hls', 'mjpeg', 'flv', 'mp4', 'h264'];
const STATUSES = ['watching', 'recording', 'idle', 'started'];
const MODE_OF_STATUS = { watching: 'start', started: 'start', recording: 'record', idle: 'stop', '': 'stop' };

function region(name, points, sensitivity = '10') {
  return { name, sensitivity, max_sensitivity: '', threshold: 1, color_threshold: 9, points };
}

function condition(p1, p2, p3, p4 = '&&') {
  return { openBracket: '0', p1, p2, p3, closeBracket: '0', p4 };
}

function filter(id, name, where, actions) {
  return {
    id, filter_name: name, enabled: '1', where,
    actions: { halt: '0', save: '', indifference: '', webhook: '', command: '', record: '', ...actions },
  };
}

// Regions and event filters for the first few cameras; the others have none.
function regionsOf(index) {
  if (index === 0) {
    return {
      Porch: region('Porch', [[40, 180], [300, 170], [320, 350], [30, 355]], '12'),
      Walkway: region('Walkway', [[340, 200], [600, 190], [630, 350], [360, 352]]),
    };
  }
  if (index === 1) return { Gate: region('Gate', [[120, 80], [520, 80], [520, 300], [120, 300]], '8') };
  return {};
}

function filtersOf(index) {
  if (index === 0) {
    return {
      nt5qa: filter('nt5qa', 'Ignore small motion',
        [condition('confidence', '<', '20')], { halt: '1' }),
    };
  }
  if (index === 4) {
    return {
      k2m9x: filter('k2m9x', 'People only', [condition('tag', '===', 'person')], { save: '1' }),
      p8w3c: { ...filter('p8w3c', 'Night cars', [
        { ...condition('tag', '===', 'car'), openBracket: '1' },
        { ...condition('time', '>', '20:00:00', '||'), closeBracket: '1' },
      ], { record: '1', indifference: '5' }), enabled: '0' },
    };
  }
  return {};
}

function monitorDetails(camera, index) {
  const host = `192.0.2.${11 + index}`;
  return {
    stream_type: camera.stream,
    host,
    muser: 'viewer',
    mpass: '',
    rtsp_transport: 'tcp',
    is_onvif: camera.onvif === false ? '0' : '1',
    onvif_port: '80',
    stream_fps: '15',
    stream_quality: '15',
    hls_time: '1',
    hls_list_size: '4',
    stream_scale_x: '640',
    stream_scale_y: '360',
    vcodec: 'copy',
    crf: '28',
    record_timelapse: index % 3 === 2 ? '0' : '1',
    record_timelapse_fps: '1',
    detector: camera.status === 'idle' ? '0' : '1',
    detector_scale_x: '640',
    detector_scale_y: '360',
    detector_sensitivity: '10',
    detector_notify_tags: index === 0 ? 'person,car' : '',
    cords: JSON.stringify(regionsOf(index)),
    detector_filters: JSON.stringify(filtersOf(index)),
    geolocation: camera.geo,
    max_keep_days: '7',
    notes: index === 0 ? 'Doorbell camera above the porch light.\nFaces the street.' : '',
    loglevel: 'warning',
  };
}

function cameraOf(index) {
  if (index < CATALOGUE.length) return CATALOGUE[index];
  const number = String(index + 1).padStart(2, '0');
  return {
    mid: `camera_${number}`, name: `Camera ${number}`,
    stream: STREAM_TYPES[index % STREAM_TYPES.length], status: STATUSES[index % STATUSES.length],
    geo: index % 2 ? `49.26${number},-123.24${number},17z,${(index * 40) % 360},60,0.2` : '',
  };
}

function seedMonitors(ke, count) {
  const monitors = [];
  for (let index = 0; index < count; ++index) {
    const camera = cameraOf(index);
    monitors.push({
      mid: camera.mid,
      ke,
      name: camera.name,
      type: 'h264',
      protocol: 'rtsp',
      port: 554,
      path: '/stream1',
      mode: MODE_OF_STATUS[camera.status],
      status: camera.status,
      fps: 15,
      width: 640,
      height: 360,
      details: JSON.stringify(monitorDetails(camera, index)),
    });
  }
  return monitors;
}

module.exports = { seedMonitors };
