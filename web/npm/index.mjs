// index.mjs: the npm package sobrel, sobrel-utf8's WebAssembly module as
// a library: render(text, options) is the bytes of
// `sobrel-utf8 OPTIONS -m TEXT`, picture(text, {format}) those of -E FORMAT.
import factory from './sobrel_module.mjs';
// The PNG file of the module's rows, the page's own (web/png.js, made an
// ES module).
import * as png from './png.mjs';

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
      if (zlib === null)
        throw new Error('sobrel: a PNG is deflated with node\'s zlib; in a browser, draw svg');
      m._web_png(1);
      try {
        draw(text, options, ['--export=png']);
      } finally {
        m._web_png(0);
      }
      const p = png.png_rows(m);
      return png.png_file(p, zlib.deflateSync(p.data));
    },
    get version() {
      return fromUtf8.decode(run(m, ['--version']).out).trim().split(' ').pop();
    },
  };
}

export default { load, args };
