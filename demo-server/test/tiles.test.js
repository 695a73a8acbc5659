'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const zlib = require('node:zlib');
const { signedInServer } = require('./helpers');

const demo = signedInServer();

// The chunks of a PNG by type (IDAT chunks joined).
function readPng(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const chunks = {};
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    chunks[type] = Buffer.concat([chunks[type] || Buffer.alloc(0), bytes.subarray(at + 8, at + 8 + length)]);
    at += 12 + length;
  }
  return chunks;
}

test('a tile is a 256 px RGB PNG, served without signing in and cacheable', async () => {
  const response = await fetch(`${demo.server.url}tiles/13/1301/2810.png`);
  assert.equal(response.status, 200);
  assert.equal(response.headers.get('content-type'), 'image/png');
  assert.match(response.headers.get('cache-control'), /max-age=\d+/);
  const chunks = readPng(Buffer.from(await response.arrayBuffer()));
  assert.equal(chunks.IHDR.readUInt32BE(0), 256);
  assert.equal(chunks.IHDR.readUInt32BE(4), 256);
  assert.equal(chunks.IHDR[9], 2);
  assert.equal(zlib.inflateSync(chunks.IDAT).length, (256 * 3 + 1) * 256);
  assert.ok('IEND' in chunks);
});

test('addresses that name no tile are refused', async () => {
  for (const address of ['tiles/20/0/0.png', 'tiles/2/4/0.png', 'tiles/2/0/4.png', 'tiles/a/0/0.png',
    'tiles/2/0/0.jpg', 'tiles/2/0', 'tiles/2/-1/0.png']) {
    const response = await fetch(`${demo.server.url}${address}`);
    assert.equal(response.status, 404, address);
  }
});
