// index.mjs: the npm package sobrel, sobrel-utf8's WebAssembly module as
// a library: render(text, options) is the bytes of
// `sobrel-utf8 OPTIONS -m TEXT`, picture(text, {format}) those of -E FORMAT.
import factory from './sobrel_module.mjs';

const node = typeof process === 'object' && process.versions != null && process.versions.node != null;
const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder();
// The whole output of a run is kept: the module's streams grow as needed.
const keep = 0x7fffffff;

const aligns = { left: '--left', l: '--left', center: '--center', centre: '--center', c: '--center',
                 right: '--right', r: '--right' };

// The command's options for an object of them: each key in camelCase of
// a long option (lineBreaks is --line-breaks), true the flag, false, null
// and undefined left out, an array joined with commas, fallback: false
// --no-fallback and align one of --left, --center, --right.
export function args(options = {}) {
  const out = [];
  for (const [key, value] of Object.entries(options)) {
    if (key === 'onWarning' || key === 'format') continue;
    if (key === 'align') {
      const a = typeof value === 'string' ? aligns[value] : undefined;
      if (a === undefined) throw new TypeError(`sobrel: align is left, center or right, not ${JSON.stringify(value)}`);
      out.push(a);
      continue;
    }
    const name = key.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase());
    if (key === 'fallback' && typeof value === 'boolean') {
      if (!value) out.push('--no-fallback');
      continue;
    }
    if (value === true) out.push('--' + name);
    else if (value === false || value === null || value === undefined) continue;
    else out.push(`--${name}=${Array.isArray(value) ? value.join(',') : value}`);
  }
  return out;
}

// One run of the command in the module m over the arguments: its status,
// its standard output (bytes) and its standard error (a string).
function run(m, argv) {
  const a = utf8.encode(argv.map((s) => s + '\0').join(''));
  const pa = m._malloc(a.length + 1);
  m.HEAPU8.set(a, pa);
  const pt = m._malloc(1);
  const status = m._web_draw(pa, argv.length, pt, 0, keep);
  m._free(pa);
  m._free(pt);
  // The heap may have grown during the run: m.HEAPU8 is the new one.
  const bytes = (p, n) => m.HEAPU8.slice(p, p + n);
  return { status, out: bytes(m._web_out(), m._web_out_len()),
           err: fromUtf8.decode(bytes(m._web_err(), m._web_err_len())) };
}

// The command's message, without the usage that it writes before a
// refused command line.
function message(err) {
  return err.split('\n').filter((l) => l !== '' && !/^(usage: |       sobrel-utf8 )/.test(l)).join('\n');
}

let crcs;
function crc32(bytes) {
  if (crcs === undefined) {
    crcs = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcs[n] = c >>> 0;
    }
  }
  let c = 0xffffffff;
  for (const b of bytes) c = crcs[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The module's PNG keeps its pixels uncompressed (it has no zlib); where
// a deflate is at hand (node:zlib), the picture data is compressed
// again, the other chunks kept as they are.
function compress(png, zlib) {
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  const kept = [];
  const data = [];
  for (let at = 8; at < png.length;) {
    const n = view.getUint32(at);
    const type = fromUtf8.decode(png.subarray(at + 4, at + 8));
    if (type === 'IDAT') data.push(png.subarray(at + 8, at + 8 + n));
    else kept.push({ type, chunk: png.subarray(at, at + 12 + n) });
    at += 12 + n;
  }
  const packed = zlib.deflateSync(zlib.inflateSync(Buffer.concat(data)), { level: 9 });
  const idat = new Uint8Array(12 + packed.length);
  const v = new DataView(idat.buffer);
  v.setUint32(0, packed.length);
  idat.set(utf8.encode('IDAT'), 4);
  idat.set(packed, 8);
  v.setUint32(8 + packed.length, crc32(idat.subarray(4, 8 + packed.length)));
  const parts = [png.subarray(0, 8), ...kept.filter((k) => k.type !== 'IEND').map((k) => k.chunk), idat,
                 ...kept.filter((k) => k.type === 'IEND').map((k) => k.chunk)];
  const out = new Uint8Array(parts.reduce((s, p) => s + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

// Loads the module: in node from the file beside this one, in a browser
// (through a bundler) from the URL of that file. onWarning, when given,
// takes the report of a banner drawn whole with a fault (a character
// that no font has, drawn as 〓); without it the report goes to
// console.warn. A call's own options.onWarning comes first.
export async function load(settings = {}) {
  const wasm = new URL('./sobrel.wasm', import.meta.url);
  const given = {};
  let zlib = null;
  if (node) {
    const fs = await import('node:fs');
    zlib = await import('node:zlib');
    given.wasmBinary = fs.readFileSync(wasm);
  } else {
    given.locateFile = () => wasm.href;
  }
  const m = await factory(given);
  const warned = (options, text) => {
    const to = options.onWarning ?? settings.onWarning ?? ((t) => console.warn(t));
    to(text);
  };
  // The run for the options and the text, its output when drawn: an
  // Error when the command refused (status 1, nothing drawn), a warning
  // when it drew the banner and reported a fault.
  const draw = (text, options, extra) => {
    if (typeof text !== 'string') throw new TypeError('sobrel: the text is a string');
    const r = run(m, [...args(options), ...extra, '-m', text]);
    if (r.status !== 0) {
      if (r.out.length === 0) throw new Error(message(r.err) || 'sobrel: refused');
      warned(options, message(r.err));
    }
    return r.out;
  };
  return {
    render(text, options = {}) {
      return fromUtf8.decode(draw(text, options, []));
    },
    picture(text, options = {}) {
      const format = options.format ?? 'png';
      if (options.export !== undefined) throw new TypeError('sobrel: picture takes the format, not export');
      if (!['svg', 'html', 'png'].includes(format))
        throw new TypeError(`sobrel: the format is svg, html or png, not ${JSON.stringify(format)}`);
      const out = draw(text, options, ['--export=' + format]);
      if (format !== 'png') return fromUtf8.decode(out);
      return zlib !== null ? compress(out, zlib) : out;
    },
    get version() {
      return fromUtf8.decode(run(m, ['--version']).out).trim().split(' ').pop();
    },
  };
}

export default { load, args };
