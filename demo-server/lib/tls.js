'use strict';
// The certificate of --tls: self-signed, made with the openssl command at the first start and
// kept in the data dir, so that its fingerprint stays the same from one start to the next (an
// app that trusted it once keeps trusting it).
const { execFileSync } = require('node:child_process');
const { X509Certificate } = require('node:crypto');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');

// Names the certificate holds: loopback, and the address the server listens on.
function subjectAltName(host) {
  const names = new Set(['IP:127.0.0.1', 'DNS:localhost']);
  if (host && host !== '0.0.0.0' && host !== '::') names.add(`${net.isIP(host) ? 'IP' : 'DNS'}:${host}`);
  return [...names].join(',');
}

// { key, cert } for https.createServer; made when the data dir has none yet.
function certificateIn(dataDir, host) {
  const dir = path.join(dataDir, 'tls');
  const keyFile = path.join(dir, 'key.pem');
  const certFile = path.join(dir, 'cert.pem');
  if (!fs.existsSync(keyFile) || !fs.existsSync(certFile)) {
    fs.mkdirSync(dir, { recursive: true, mode: 0o700 });
    execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1',
      '-nodes', '-days', '825', '-subj', '/CN=Korvane demo server', '-addext',
      `subjectAltName=${subjectAltName(host)}`, '-keyout', keyFile, '-out', certFile], { stdio: 'pipe' });
  }
  return { key: fs.readFileSync(keyFile), cert: fs.readFileSync(certFile) };
}

// "AB:CD:…", as the app shows it, to compare before trusting.
function fingerprintOf(cert) {
  return new X509Certificate(cert).fingerprint256;
}

module.exports = { certificateIn, fingerprintOf };
