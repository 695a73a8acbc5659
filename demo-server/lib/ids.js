'use strict';
// Random identifiers and keys.
const crypto = require('node:crypto');

const ALPHANUMERIC = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';

function randomId(length) {
  // Bytes from 248 on are skipped, so that every character is equally likely (248 = 4 * 62).
  let text = '';
  while (text.length < length) {
    for (const byte of crypto.randomBytes(length * 2)) {
      if (byte < 248 && text.length < length) text += ALPHANUMERIC[byte % 62];
    }
  }
  return text;
}

// A stable 32-bit number for a text, for choices that must not change between runs.
function stableHash(text) {
  return crypto.createHash('sha1').update(text).digest().readUInt32BE(0);
}

// A stable directory name for a text that may hold any character.
function safeName(text) {
  return crypto.createHash('sha1').update(text).digest('hex').slice(0, 20);
}

module.exports = { randomId, stableHash, safeName };
