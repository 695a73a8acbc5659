'use strict';
// An endless FLV stream made of a clip: the file header, metadata and decoder configuration
// once, then the clip's groups of pictures over and over with their timestamps moved on.

function tagTimestamp(buf, at) {
  return (buf[at + 7] * 2 ** 24) + buf.readUIntBE(at + 4, 3);
}

function setTagTimestamp(buf, at, ms) {
  buf.writeUIntBE(ms & 0xffffff, at + 4, 3);
  buf[at + 7] = Math.floor(ms / 2 ** 24) & 0xff;
}

class FlvLoop {
  constructor(file, clipSeconds) {
    if (file.toString('latin1', 0, 3) !== 'FLV') throw new Error('not an FLV file');
    this.clipSeconds = clipSeconds;
    const headerLength = file.readUInt32BE(5) + 4; // header and the first previous-tag size
    const header = [file.subarray(0, headerLength)];
    const gops = [];
    for (let at = headerLength; at + 11 <= file.length;) {
      const size = file.readUIntBE(at + 1, 3);
      const tag = file.subarray(at, at + 11 + size + 4);
      const type = file[at] & 0x1f;
      const isVideo = type === 9;
      const isConfig = type === 18 || (isVideo && file[at + 12] === 0);
      if (isConfig) {
        header.push(tag);
      } else if (isVideo) {
        const key = (file[at + 11] >> 4) === 1;
        if (key || !gops.length) gops.push({ start: tagTimestamp(file, at) / 1000, tags: [] });
        gops[gops.length - 1].tags.push(tag);
      }
      at += 11 + size + 4;
    }
    if (!gops.length) throw new Error('the FLV file has no video');
    this.header = Buffer.concat(header);
    this.gops = gops.map((gop) => ({ start: gop.start, bytes: Buffer.concat(gop.tags), tags: gop.tags.map((t) => t.length) }));
  }

  get gopStarts() {
    return this.gops.map((gop) => gop.start);
  }

  init() {
    return this.header;
  }

  // Group g of loop k, for a viewer whose stream began at startSeconds of the endless timeline.
  gop(g, loop, startSeconds) {
    const { bytes, tags } = this.gops[g];
    const buf = Buffer.from(bytes);
    const shiftMs = Math.round((loop * this.clipSeconds - startSeconds) * 1000);
    for (let at = 0, i = 0; i < tags.length; at += tags[i], ++i)
      setTagTimestamp(buf, at, tagTimestamp(buf, at) + shiftMs);
    return buf;
  }
}

module.exports = { FlvLoop };
