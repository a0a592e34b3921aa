// draw.js: one run of sobrel-utf8's module over a command line and a text, and its table of options, for the page and its tests.
'use strict';

// Runs the command in the module m with the arguments args (strings, the
// command's name not among them) over text, a string, as its standard
// input. Returns its status, the first keep bytes of its standard output
// and their count in all, and its standard error as a string.
function sobrel_draw(m, args, text, keep) {
  const enc = new TextEncoder();
  const a = enc.encode(args.map((s) => s + '\0').join(''));
  const t = typeof text === 'string' ? enc.encode(text) : text;
  const pa = m._malloc(a.length + 1);
  const pt = m._malloc(t.length + 1);
  m.HEAPU8.set(a, pa);
  m.HEAPU8.set(t, pt);
  const status = m._web_draw(pa, args.length, pt, t.length, keep);
  m._free(pa);
  m._free(pt);
  // The heap may have grown during the run: m.HEAPU8 is the new one.
  const bytes = (p, n) => m.HEAPU8.slice(p, p + n);
  return {
    status,
    out: bytes(m._web_out(), m._web_out_len()),
    total: m._web_out_total(),
    err: new TextDecoder().decode(bytes(m._web_err(), m._web_err_len())),
  };
}

// The options of the command in the module m, from the table that its
// parse and its help come from: each { name, letter, value }, the letter
// '' and the value null where the option has none.
function sobrel_options(m) {
  const p = m._web_options();
  return JSON.parse(new TextDecoder().decode(m.HEAPU8.subarray(p, m.HEAPU8.indexOf(0, p))));
}

if (typeof module !== 'undefined') module.exports = { sobrel_draw, sobrel_options };
