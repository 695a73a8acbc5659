'use strict';
// An endless fragmented MP4 stream made of a clip cut into one fragment per group of pictures:
// the initialisation boxes once, then the fragments over and over with their decode times and
// sequence numbers moved on.

// The boxes directly inside buf[from, to).
function boxes(buf, from = 0, to = buf.length) {
  const list = [];
  for (let at = from; at + 8 <= to;) {
    let size = buf.readUInt32BE(at);
    let headerSize = 8;
    if (size === 1) {
      size = Number(buf.readBigUInt64BE(at + 8));
      headerSize = 16;
    } else if (size === 0) {
      size = to - at;
    }
    if (size < headerSize || at + size > to) throw new Error('broken MP4 box');
    list.push({ type: buf.toString('latin1', at + 4, at + 8), at, size, body: at + headerSize });
    at += size;
  }
  return list;
}

function child(buf, box, type) {
  return boxes(buf, box.body, box.at + box.size).find((item) => item.type === type);
}

function timescaleOf(buf, moov) {
  const trak = child(buf, moov, 'trak');
  const mdhd = child(buf, child(buf, trak, 'mdia'), 'mdhd');
  return buf[mdhd.body] === 1 ? buf.readUInt32BE(mdhd.body + 20) : buf.readUInt32BE(mdhd.body + 12);
}

class Fmp4Loop {
  constructor(file, clipSeconds) {
    this.clipSeconds = clipSeconds;
    const top = boxes(file);
    const moov = top.find((box) => box.type === 'moov');
    if (!moov) throw new Error('no moov box');
    this.timescale = timescaleOf(file, moov);
    this.clipTicks = Math.round(clipSeconds * this.timescale);
    this.header = Buffer.concat(top.filter((box) => box.type === 'ftyp' || box.type === 'moov')
      .map((box) => file.subarray(box.at, box.at + box.size)));
    this.gops = [];
    top.forEach((box, i) => {
      if (box.type !== 'moof') return;
      const mdat = top[i + 1];
      if (!mdat || mdat.type !== 'mdat') throw new Error('moof without mdat');
      const bytes = file.subarray(box.at, mdat.at + mdat.size);
      const mfhd = child(file, box, 'mfhd');
      const tfdt = child(file, child(file, box, 'traf'), 'tfdt');
      const version = file[tfdt.body];
      const decodeAt = tfdt.body + 4 - box.at;
      const decodeTime = version === 1 ? Number(bytes.readBigUInt64BE(decodeAt)) : bytes.readUInt32BE(decodeAt);
      this.gops.push({
        bytes, version, decodeAt, decodeTime, sequenceAt: mfhd.body + 4 - box.at,
        start: decodeTime / this.timescale,
      });
    });
    if (!this.gops.length) throw new Error('no fragments');
  }

  get gopStarts() {
    return this.gops.map((gop) => gop.start);
  }

  init() {
    return this.header;
  }

  gop(g, loop, startSeconds, sequence) {
    const gop = this.gops[g];
    const buf = Buffer.from(gop.bytes);
    const decodeTime = gop.decodeTime + loop * this.clipTicks - Math.round(startSeconds * this.timescale);
    if (gop.version === 1) buf.writeBigUInt64BE(BigInt(decodeTime), gop.decodeAt);
    else buf.writeUInt32BE(decodeTime % 2 ** 32, gop.decodeAt);
    buf.writeUInt32BE(sequence % 2 ** 32, gop.sequenceAt);
    return buf;
  }
}

module.exports = { Fmp4Loop };
