// A zip archive of files stored as they are (no compression: the pictures are PNGs already, and
// a snapshot's text is a few kilobytes), as every unzip tool reads them. Names are UTF-8 (flag
// bit 11); times are the DOS clock's. Layout, all numbers little-endian: for each file a local
// header (signature 0x04034b50) and its bytes, then the central directory (a 0x02014b50 entry
// per file pointing at its local header) and the end record (0x06054b50).

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

export function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = CRC_TABLE[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

function dosTime(date) {
  const time = (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1);
  const day = ((Math.max(date.getFullYear(), 1980) - 1980) << 9) | ((date.getMonth() + 1) << 5) |
              date.getDate();
  return [time, day];
}

// files: [{name, bytes (Uint8Array)}]. Returns the archive as a Blob.
export function zipStored(files, date = new Date()) {
  const encoder = new TextEncoder();
  const [time, day] = dosTime(date);
  const parts = [];
  const central = [];
  let offset = 0;
  for (const {name, bytes} of files) {
    const nameBytes = encoder.encode(name);
    const crc = crc32(bytes);
    // Fields shared by both headers, from "version needed" to the name's length.
    const common = (view, at) => {
      view.setUint16(at, 20, true);           // version needed: 2.0
      view.setUint16(at + 2, 0x0800, true);   // flags: UTF-8 name
      view.setUint16(at + 4, 0, true);        // method: stored
      view.setUint16(at + 6, time, true);
      view.setUint16(at + 8, day, true);
      view.setUint32(at + 10, crc, true);
      view.setUint32(at + 14, bytes.length, true);  // compressed size
      view.setUint32(at + 18, bytes.length, true);  // size
      view.setUint16(at + 22, nameBytes.length, true);
    };
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, 0x04034b50, true);
    common(local, 4);
    parts.push(local, nameBytes, bytes);
    const entry = new DataView(new ArrayBuffer(46));
    entry.setUint32(0, 0x02014b50, true);
    entry.setUint16(4, 20, true);  // made by: 2.0
    common(entry, 6);
    entry.setUint32(42, offset, true);  // extra, comment, disk, attributes: 0
    central.push(entry, nameBytes);
    offset += 30 + nameBytes.length + bytes.length;
  }
  const centralSize = central.reduce((size, part) => size + part.byteLength, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true);
  end.setUint16(8, files.length, true);
  end.setUint16(10, files.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  return new Blob([...parts, ...central, end], {type: 'application/zip'});
}
