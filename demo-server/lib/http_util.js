'use strict';
// Small HTTP helpers: JSON answers, the refusal shape, form bodies and files with byte ranges.
const fs = require('node:fs');

const MAX_FORM_BYTES = 2 * 1024 * 1024;

function sendJson(res, status, value) {
  const body = Buffer.from(JSON.stringify(value));
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': body.length,
    'Cache-Control': 'no-store' });
  res.end(body);
}

// Every refused request: a status other than 200 with {"ok": false, "msg": ...}.
function refuse(res, status, msg) {
  sendJson(res, status, { ok: false, msg });
}

// The body of a form POST as URLSearchParams; a body that is too large is refused with 413.
function readForm(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_FORM_BYTES) {
        reject(Object.assign(new Error('Request body too large.'), { status: 413 }));
        req.destroy();
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(new URLSearchParams(Buffer.concat(chunks).toString('utf8'))));
    req.on('error', reject);
  });
}

class FormError extends Error {}

// The JSON object in a form's "data" field.
function dataObject(form) {
  const text = form.get('data');
  if (text === null) throw new FormError('The form field "data" is missing.');
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    throw new FormError('The form field "data" is not JSON.');
  }
  if (value === null || typeof value !== 'object' || Array.isArray(value))
    throw new FormError('The form field "data" must hold a JSON object.');
  return value;
}

// Serves a file with support for one byte range, as players ask when they seek.
function sendFile(req, res, file, contentType) {
  let stat;
  try {
    stat = fs.statSync(file);
  } catch {
    refuse(res, 404, 'File not found.');
    return;
  }
  const headers = { 'Content-Type': contentType, 'Accept-Ranges': 'bytes', 'Cache-Control': 'no-store' };
  const range = /^bytes=(\d*)-(\d*)$/.exec(req.headers.range || '');
  let start = 0;
  let end = stat.size - 1;
  let status = 200;
  if (range && (range[1] || range[2])) {
    if (range[1]) {
      start = Number(range[1]);
      if (range[2]) end = Math.min(Number(range[2]), end);
    } else {
      start = Math.max(0, stat.size - Number(range[2]));
    }
    if (start > end || start >= stat.size) {
      res.writeHead(416, { 'Content-Range': `bytes */${stat.size}` });
      res.end();
      return;
    }
    status = 206;
    headers['Content-Range'] = `bytes ${start}-${end}/${stat.size}`;
  }
  headers['Content-Length'] = end - start + 1;
  res.writeHead(status, headers);
  if (stat.size === 0) {
    res.end();
    return;
  }
  fs.createReadStream(file, { start, end }).on('error', () => res.destroy()).pipe(res);
}

module.exports = { sendJson, refuse, readForm, dataObject, sendFile, FormError };
