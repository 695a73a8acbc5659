'use strict';
// --tls: https with a self-signed certificate made at the first start and kept in the data dir.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const https = require('node:https');
const path = require('node:path');
const { startServer, tempDir } = require('./helpers');

// A sign-in over https that trusts only the given certificate.
function signInTrusting(url, ca) {
  return new Promise((resolve, reject) => {
    const body = new URLSearchParams({ mail: 'demo@korvane.local', pass: 'korvane-demo', machineID: 'KorvaneClient' }).toString();
    const request = https.request(`${url}?json=true`, {
      method: 'POST', ca, headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    }, (response) => {
      let text = '';
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => resolve(JSON.parse(text)));
    });
    request.on('error', reject);
    request.end(body);
  });
}

test('--tls serves https with a certificate kept across restarts', async () => {
  const dataDir = tempDir();
  let server = await startServer({ dataDir, tls: true });
  try {
    assert.match(server.url, /^https:\/\/127\.0\.0\.1:\d+\/$/);
    const cert = fs.readFileSync(path.join(dataDir, 'tls', 'cert.pem'));
    await assert.rejects(fetch(server.url), 'a certificate nobody trusts is refused');
    assert.equal((await signInTrusting(server.url, cert)).ok, true);
    const fingerprint = server.certificateFingerprint;
    assert.match(fingerprint, /^([0-9A-F]{2}:){31}[0-9A-F]{2}$/);
    await server.close();

    server = await startServer({ dataDir, tls: true });
    assert.equal(server.certificateFingerprint, fingerprint);
    assert.equal((await signInTrusting(server.url, cert)).ok, true);
  } finally {
    await server.close();
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
});
