#!/usr/bin/env node
'use strict';
// Starts the demo server: node server.js [--port 8080] [--host 127.0.0.1] [--data-dir DIR]
// [--cameras N] [--base-path /sub/] [--mail ADDRESS] [--password TEXT] [--reset] [--test-control]
// [--tls]
const { parseOptions, OptionError, USAGE } = require('./lib/options');

async function main() {
  let options;
  try {
    options = parseOptions(process.argv.slice(2));
  } catch (error) {
    if (!(error instanceof OptionError)) throw error;
    console.error(`demo-server: ${error.message}\n${USAGE}`);
    process.exit(2);
  }
  if (options.help) {
    console.log(USAGE);
    return;
  }
  const { DemoServer } = require('./lib/app'); // after the options: a usage error needs none of it
  const server = new DemoServer(options);
  const url = await server.start();
  const password = server.printablePassword;
  console.log(`Korvane demo server listening on ${url}`);
  console.log(`  e-mail:   ${server.mail}`);
  console.log(password
    ? `  password: ${password}`
    : '  password: (changed from the app; start with --password TEXT to set it again)');
  console.log(`  data dir: ${options.dataDir}${server.fresh ? ' (fresh)' : ''}`);
  if (server.certificateFingerprint) console.log(`  certificate SHA-256: ${server.certificateFingerprint}`);
  if (!/^(127\.|::1$|localhost$)/.test(options.host))
    console.warn(`  warning: listening on ${options.host}; anyone who can reach it may sign in with the demo password`);
  if (options.testControl) console.log(`  fault control: ${url}__test/faults (loopback only)`);
  console.log('  making camera media in the background...');
  server.mediaReady.then((failures) => {
    if (failures.length) console.error(`  media failed: ${failures.map((error) => error.message).join('; ')}`);
    else console.log('  camera media ready');
  });
  const stop = () => server.close().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

main().catch((error) => {
  console.error(`demo-server: ${error.stack || error}`);
  process.exit(1);
});
