'use strict';
// The stored ONVIF devices, one per monitor. A monitor added later gets a device on first use.
const { deviceDataFor } = require('./onvif_device');

class OnvifDevices {
  constructor(store, monitors) {
    this.store = store;
    this.monitors = monitors;
  }

  get all() {
    return this.store.get('onvif');
  }

  // The device of a monitor; whether it answers ONVIF follows the monitor's own setting.
  of(monitor) {
    let device = this.all[monitor.mid];
    if (!device) {
      device = deviceDataFor(monitor, this.monitors.index(monitor.mid));
      device.networkLocked = false;
      this.all[monitor.mid] = device;
      this.store.save('onvif');
    }
    device.available = this.monitors.details(monitor).is_onvif === '1';
    return device;
  }

  changed() {
    this.store.save('onvif');
  }

  forget(mid) {
    if (this.all[mid]) {
      delete this.all[mid];
      this.store.save('onvif');
    }
  }
}

module.exports = { OnvifDevices };
