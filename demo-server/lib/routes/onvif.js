'use strict';
// ONVIF: a camera's device data, saving changes group by group, and reboot.
const { deviceReport, applySave, ONVIF_UNAVAILABLE } = require('../onvif_device');

// GET onvifDeviceManager/ke/mid, POST .../save with "data", GET .../reboot.
async function onvifDeviceManager(ctx) {
  const { onvif, systemLog } = ctx.server;
  const [mid, action, ...extra] = ctx.rest;
  if (!mid || extra.length || ![undefined, 'save', 'reboot'].includes(action)) return false;
  ctx.expect(action === 'save' ? 'POST' : 'GET');
  const device = onvif.of(ctx.monitor(mid));
  if (!device.available) return ctx.decline(ONVIF_UNAVAILABLE);
  if (action === undefined) return ctx.json({ ok: true, onvifData: deviceReport(device) });
  if (action === 'reboot') {
    systemLog.add(ctx.ke, mid, { type: 'warning', msg: 'Camera rebooting (ONVIF)' });
    return ctx.json({ ok: true, msg: 'Rebooting camera.' });
  }
  const responses = applySave(device, await ctx.data());
  onvif.changed();
  const failed = Object.keys(responses).filter((name) => !responses[name].ok);
  systemLog.add(ctx.ke, mid, failed.length
    ? { type: 'warning', msg: `ONVIF settings saved with failures: ${failed.join(', ')}` }
    : { type: 'info', msg: 'ONVIF settings saved' });
  return ctx.json({ ok: true, responses });
}

module.exports = { onvifRoutes: { onvifDeviceManager } };
