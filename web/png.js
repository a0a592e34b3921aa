// png.js: a PNG file of the module's last picture, for the page and the npm package. The module
// keeps the picture's rows as PNG's data has them before deflate (output/png_rows.h), as it has
// no libpng: the caller deflates them, with the browser's CompressionStream or node's zlib.
'use strict';

// The last PNG picture of the module m: its size, depth, palette and
// whether its first colour is clear, and its rows, each behind its filter
// byte (a view of the module's memory, good until its next run).
function png_rows(m) {
  const at = m._web_png_rows();
  const v = new DataView(m.HEAPU8.buffer, at, 28);
  const [width, height, depth, colours, clear] = [0, 4, 8, 12, 16].map((o) => v.getUint32(o, true));
  const data = v.getUint32(20, true), len = v.getUint32(24, true);
  return { width, height, depth, clear: clear !== 0, palette: m.HEAPU8.slice(at + 28, at + 28 + 3 * colours),
           data: m.HEAPU8.subarray(data, data + len) };
}

// The CRC-32 of PNG's chunks (ISO 3309, the polynomial 0xedb88320
// reflected), by a table of the 256 bytes made once.
let crc_table = null;
function png_crc32(bytes) {
  if (crc_table === null) {
    crc_table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crc_table[n] = c >>> 0;
    }
  }
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) c = crc_table[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The PNG file of the picture p (png_rows) whose rows deflated, in zlib's
// format, are idat: its chunks in PNG's order, each with its CRC.
function png_file(p, idat) {
  const chunk = (type, body) => {
    const c = new Uint8Array(12 + body.length);
    const v = new DataView(c.buffer);
    v.setUint32(0, body.length);
    for (let i = 0; i < 4; i++) c[4 + i] = type.charCodeAt(i);
    c.set(body, 8);
    v.setUint32(8 + body.length, png_crc32(c.subarray(4, 8 + body.length)));
    return c;
  };
  const head = new Uint8Array(13);
  const h = new DataView(head.buffer);
  h.setUint32(0, p.width);
  h.setUint32(4, p.height);
  head[8] = p.depth;
  head[9] = 3;  // a palette's indices
  const parts = [new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', head),
                 chunk('PLTE', p.palette)];
  if (p.clear) parts.push(chunk('tRNS', new Uint8Array([0])));
  parts.push(chunk('IDAT', idat), chunk('IEND', new Uint8Array(0)));
  const out = new Uint8Array(parts.reduce((n, c) => n + c.length, 0));
  let at = 0;
  for (const c of parts) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

// The rows deflated by the browser's own zlib stream.
async function png_deflate(data) {
  const s = new Blob([data]).stream().pipeThrough(new CompressionStream('deflate'));
  return new Uint8Array(await new Response(s).arrayBuffer());
}

if (typeof module !== 'undefined') module.exports = { png_rows, png_crc32, png_file, png_deflate };
