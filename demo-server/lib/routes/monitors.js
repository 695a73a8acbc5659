'use strict';
// Monitors: the list, one monitor, save and delete, and the live and snapshot addresses.
const { liveAnswer, LIVE_RESOURCES } = require('../live');

// GET monitor/ke: every monitor; GET monitor/ke/mid: that monitor, or [] when there is none.
async function monitor(ctx) {
  ctx.expect('GET');
  const { monitors } = ctx.server;
  if (ctx.rest.length === 0) return ctx.json(monitors.list);
  if (ctx.rest.length !== 1) return false;
  return ctx.json(monitors.find(ctx.rest[0]) || []);
}

// POST configureMonitor/ke/mid with "data": save; POST configureMonitor/ke/mid/delete: delete.
async function configureMonitor(ctx) {
  const { monitors, systemLog, onvif } = ctx.server;
  const [mid, action, ...extra] = ctx.rest;
  if (!mid || extra.length) return false;
  if (action === 'delete') {
    await ctx.form();
    if (!monitors.remove(mid)) return ctx.decline(`Monitor ${mid} not found.`);
    onvif.forget(mid);
    systemLog.add(ctx.ke, mid, { type: 'info', msg: 'Monitor Deleted' });
    return ctx.json({ ok: true, msg: 'Monitor Deleted' });
  }
  if (action !== undefined) return false;
  if (mid.length > 64) return ctx.decline('Monitor IDs are at most 64 characters long.');
  const { added, monitor: saved } = monitors.save(mid, ctx.ke, await ctx.data());
  const msg = added ? 'Monitor Added' : 'Monitor Updated';
  systemLog.add(ctx.ke, mid, { type: 'info', msg, mode: saved.mode });
  return ctx.json({ ok: true, msg });
}

function live(resource) {
  return async (ctx) => {
    ctx.expect('GET');
    const [mid, ...rest] = ctx.rest;
    const answer = mid === undefined ? null : liveAnswer(resource, rest);
    if (!answer) return false;
    const media = await ctx.media(ctx.monitor(mid));
    if (ctx.res.destroyed) return undefined;
    return answer(ctx.res, media);
  };
}

const routes = { monitor, configureMonitor };
for (const resource of LIVE_RESOURCES) routes[resource] = live(resource);

module.exports = { monitorRoutes: routes };
