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

// The last PNG picture of the module m (output/png_rows.h): its size,
// depth, palette and whether its first colour is clear, and its rows,
// each behind its filter byte, as a PNG's data has them before deflate.
function rows_of(m) {
  const at = m._web_png_rows();
  const v = new DataView(m.HEAPU8.buffer, at, 28);
  const [width, height, depth, colours, clear] = [0, 4, 8, 12, 16].map((o) => v.getUint32(o, true));
  const data = v.getUint32(20, true), len = v.getUint32(24, true);
  return { width, height, depth, clear: clear !== 0, palette: m.HEAPU8.slice(at + 28, at + 28 + 3 * colours),
           data: m.HEAPU8.subarray(data, data + len) };
}

// A PNG file of the picture: its chunks in PNG's order, the data deflated
// and every chunk's CRC reckoned by zlib (node's own).
function png_of(p, zlib) {
  const chunk = (type, body) => {
    const c = new Uint8Array(12 + body.length);
    const v = new DataView(c.buffer);
    v.setUint32(0, body.length);
    c.set(utf8.encode(type), 4);
    c.set(body, 8);
    v.setUint32(8 + body.length, zlib.crc32(c.subarray(4, 8 + body.length)));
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
  parts.push(chunk('IDAT', zlib.deflateSync(p.data)), chunk('IEND', new Uint8Array(0)));
  const out = new Uint8Array(parts.reduce((n, c) => n + c.length, 0));
  let at = 0;
  for (const c of parts) {
    out.set(c, at);
    at += c.length;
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
    // A PNG is the module's picture, deflated by node's zlib, as the
    // module has no libpng: in node alone (a browser's deflate is not
    // synchronous), where it is a Uint8Array.
    picture(text, options = {}) {
      const format = options.format ?? 'svg';
      if (options.export !== undefined) throw new TypeError('sobrel: picture takes the format, not export');
      if (!['svg', 'html', 'png'].includes(format))
        throw new TypeError(`sobrel: the format is svg, html or png, not ${JSON.stringify(format)}`);
      if (format !== 'png') return fromUtf8.decode(draw(text, options, ['--export=' + format]));
      if (zlib === null || typeof zlib.crc32 !== 'function')
        throw new Error('sobrel: a PNG is written with node\'s zlib (node 20.15 or later); in a browser, draw svg');
      m._web_png(1);
      try {
        draw(text, options, ['--export=png']);
      } finally {
        m._web_png(0);
      }
      return png_of(rows_of(m), zlib);
    },
    get version() {
      return fromUtf8.decode(run(m, ['--version']).out).trim().split(' ').pop();
    },
  };
}

export default { load, args };
