'use strict';
// Street-map tiles drawn here, so that the app's map works without the internet: GET
// B tiles/Z/X/Y.png answers a 256 px PNG of a made-up town (blocks, streets, a river and parks)
// that lines up across tiles and zoom levels, with "Z/X/Y" in its corner. No sign-in needed.
const zlib = require('node:zlib');

const SIZE = 256;
const MAX_ZOOM = 19;
const CACHE_TILES = 256;

const LAND = [242, 239, 233];
const PARK = [200, 230, 190];
const WATER = [170, 211, 223];
const STREET = [255, 255, 255];
const MAJOR = [248, 213, 160];
const EDGE = [214, 208, 198];
const INK = [90, 90, 90];

// CRC-32 of PNG chunks.
const CRC_TABLE = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});
function crc32(bytes) {
  let c = -1;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An RGB picture as a PNG: every row with filter 0, compressed with zlib.
function encodePng(width, height, rgb) {
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y += 1) rgb.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per sample
  header[9] = 2; // RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows, { level: 6 })), chunk('IEND', Buffer.alloc(0))]);
}

// Digits and "/" in 3 by 5 cells, one row of bits per line.
const GLYPHS = {
  0: [7, 5, 5, 5, 7], 1: [2, 6, 2, 2, 7], 2: [7, 1, 7, 4, 7], 3: [7, 1, 7, 1, 7], 4: [5, 5, 7, 1, 1],
  5: [7, 4, 7, 1, 7], 6: [7, 4, 7, 5, 7], 7: [7, 1, 1, 1, 1], 8: [7, 5, 7, 5, 7], 9: [7, 5, 7, 1, 7],
  '/': [1, 1, 2, 4, 4],
};

function put(rgb, x, y, colour) {
  if (x < 0 || y < 0 || x >= SIZE || y >= SIZE) return;
  const at = (y * SIZE + x) * 3;
  [rgb[at], rgb[at + 1], rgb[at + 2]] = colour;
}

function label(rgb, text) {
  const scale = 2;
  [...text].forEach((char, index) => {
    GLYPHS[char].forEach((bits, row) => {
      for (let column = 0; column < 3; column += 1) {
        if (!(bits & (4 >> column))) continue;
        for (let dy = 0; dy < scale; dy += 1) {
          for (let dx = 0; dx < scale; dx += 1) put(rgb, 6 + (index * 4 + column) * scale + dx, 6 + row * scale + dy, INK);
        }
      }
    });
  });
}

// The colour of a point of the world (u, v in 0..1) seen at `pixel` world units per screen pixel.
function colourAt(u, v, pixel) {
  const river = Math.abs(v - 0.3435 - 0.0004 * Math.sin(u * 9000));
  if (river < Math.max(0.00004, pixel * 3)) return WATER;
  const street = (spacing, width) => {
    const half = Math.max(width / 2, pixel * 0.75);
    const du = Math.abs(((u % spacing) + spacing) % spacing - spacing / 2);
    const dv = Math.abs(((v % spacing) + spacing) % spacing - spacing / 2);
    return du < half || dv < half;
  };
  if (pixel < 2e-6 && street(2 ** -14, 3e-7)) return MAJOR;
  if (pixel < 4e-7 && street(2 ** -17, 1.2e-7)) return STREET;
  const park = Math.sin(u * 41000) * Math.sin(v * 37000);
  if (park > 0.93) return PARK;
  return LAND;
}

function drawTile(z, x, y) {
  const rgb = Buffer.alloc(SIZE * SIZE * 3);
  const world = SIZE * 2 ** z;
  const pixel = 1 / world;
  for (let py = 0; py < SIZE; py += 1) {
    const v = (y * SIZE + py + 0.5) / world;
    for (let px = 0; px < SIZE; px += 1) {
      const u = (x * SIZE + px + 0.5) / world;
      const colour = px === 0 || py === 0 ? EDGE : colourAt(u, v, pixel);
      const at = (py * SIZE + px) * 3;
      rgb[at] = colour[0];
      rgb[at + 1] = colour[1];
      rgb[at + 2] = colour[2];
    }
  }
  label(rgb, `${z}/${x}/${y}`);
  return encodePng(SIZE, SIZE, rgb);
}

class TileSet {
  constructor() {
    this.cache = new Map(); // by "z/x/y", oldest first
    this.served = 0;
  }

  // The PNG of a tile, or null when the address names none.
  tile(z, x, y) {
    if (![z, x, y].every(Number.isInteger) || z < 0 || z > MAX_ZOOM) return null;
    if (x < 0 || y < 0 || x >= 2 ** z || y >= 2 ** z) return null;
    const key = `${z}/${x}/${y}`;
    let png = this.cache.get(key);
    if (png) {
      this.cache.delete(key);
    } else {
      png = drawTile(z, x, y);
      if (this.cache.size >= CACHE_TILES) this.cache.delete(this.cache.keys().next().value);
    }
    this.cache.set(key, png);
    return png;
  }

  // Answers "tiles/Z/X/Y.png" (segments after "tiles"); false when the address is no tile.
  serve(res, segments) {
    const match = segments.length === 3 && /^\d+$/.test(segments[0]) && /^\d+$/.test(segments[1]) &&
      /^(\d+)\.png$/.exec(segments[2]);
    const png = match && this.tile(Number(segments[0]), Number(segments[1]), Number(match[1]));
    if (!png) return false;
    this.served += 1;
    res.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': png.length, 'Cache-Control': 'max-age=604800' });
    res.end(png);
    return true;
  }
}

module.exports = { TileSet, encodePng, drawTile };
