'use strict';
// The demo server: state, media, HTTP routes and the real-time socket, wired together.
const http = require('node:http');
const https = require('node:https');
const { Store } = require('./store');
const { seedState } = require('./seed');
const { hashPassword, passwordMatches } = require('./passwords');
const { Auth } = require('./auth');
const { Monitors } = require('./monitors');
const { SystemLog } = require('./system_log');
const { OnvifDevices } = require('./onvif_devices');
const { RecordingSchedule } = require('./recordings');
const { FileBin } = require('./file_bin');
const { MediaLibrary } = require('./media/library');
const { RECORDING_SECONDS } = require('./media/make');
const { Router } = require('./router');
const { FaultControl } = require('./fault_control');
const { RealTimeSocket } = require('./socket');
const { certificateIn, fingerprintOf } = require('./tls');
const { monitorRoutes } = require('./routes/monitors');
const { recordingRoutes } = require('./routes/recordings');
const { adminRoutes, accountAdminRoutes } = require('./routes/admin');
const { onvifRoutes } = require('./routes/onvif');

class DemoServer {
  constructor(options) {
    this.options = options;
    this.store = new Store(options.dataDir);
    this.fresh = !this.store.open({ reset: options.reset });
    if (this.fresh) this.store.seed(seedState(options));
    else this.applyCredentials();
    this.auth = new Auth(this.store);
    this.monitors = new Monitors(this.store);
    this.systemLog = new SystemLog(this.store);
    this.onvif = new OnvifDevices(this.store, this.monitors);
    this.schedule = new RecordingSchedule({ recordingSeconds: RECORDING_SECONDS });
    this.fileBin = new FileBin(this.store, options.dataDir);
    this.media = new MediaLibrary(options.mediaDir, { video: options.video });
    this.faults = options.testControl
      ? new FaultControl(this.auth, { dropSockets: () => this.socket.dropAll() }) : null;
    this.router = new Router(this, { ...monitorRoutes, ...recordingRoutes, ...adminRoutes, ...onvifRoutes },
      accountAdminRoutes);
    const handle = (req, res) => this.router.handle(req, res);
    const tls = options.tls ? certificateIn(options.dataDir, options.host) : null;
    this.certificateFingerprint = tls ? fingerprintOf(tls.cert) : null;
    this.http = tls ? https.createServer(tls, handle) : http.createServer(handle);
    this.socket = new RealTimeSocket(this.http, {
      basePath: options.basePath, auth: this.auth, monitors: this.monitors, intervalMs: options.eventIntervalMs,
    });
  }

  // E-mail address and password given on the command line replace the stored ones.
  applyCredentials() {
    const account = this.store.get('account');
    if (this.options.explicit.has('mail')) account.user.mail = this.options.mail;
    if (this.options.explicit.has('password')) account.password = hashPassword(this.options.password);
    if (this.options.explicit.size) this.store.save('account');
  }

  // The password to print: the one in force, or none when it was changed from the app.
  get printablePassword() {
    const { password } = this.options;
    return passwordMatches(this.store.get('account').password, password) ? password : null;
  }

  get mail() {
    return this.store.get('account').user.mail;
  }

  // Starts listening and making every camera's media in the background; the file bin is
  // filled once the first cameras' media are made.
  async start() {
    await new Promise((resolve, reject) => {
      this.http.once('error', reject);
      this.http.listen(this.options.port, this.options.host, resolve);
    });
    const address = this.http.address();
    const host = address.family === 'IPv6' ? `[${address.address}]` : address.address;
    const scheme = this.options.tls ? 'https' : 'http';
    this.url = `${scheme}://${host}:${address.port}${this.options.basePath}`;
    const mediaOf = (monitor) => this.media.camera({
      mid: monitor.mid, name: monitor.name, index: this.monitors.index(monitor.mid),
    });
    this.fileBinReady = this.fileBin.seed(this.monitors.list, mediaOf);
    this.mediaReady = Promise.allSettled([this.fileBinReady, ...this.monitors.list.map(mediaOf)])
      .then((results) => results.filter((result) => result.status === 'rejected').map((result) => result.reason));
    this.fileBinReady.catch(() => {}); // reported through mediaReady; requests see the failure
    return this.url;
  }

  async close() {
    this.media.close();
    if (this.faults) this.faults.close();
    const closed = new Promise((resolve) => this.http.close(resolve));
    this.socket.close();
    this.http.closeAllConnections();
    await closed;
  }
}

module.exports = { DemoServer };
