// page.js: the page's script: runs sobrel-utf8 over the text typed with the options chosen, at every change.
'use strict';

// The banner bytes the page keeps, shows and copies. A megabyte of kanji
// draws about 124 MB of banner, which no page shows; the run still goes
// over the whole text, so its status and messages are the command's.
// Chromium lays out a mebibyte of banner in about 0.2 s, four in 0.8 s
// (bench/README.md): a mebibyte is some 8,000 characters of text.
const keep = 1 << 20;
// A picture is shown or saved whole, or not at all: past this bound the
// page says how large it is instead.
const picture_keep = 64 << 20;

const $ = (id) => document.getElementById(id);
let mod = null;
let shown = '';  // the banner text shown, escape codes and all, which the copy button copies
let picture_url = null;  // the picture shown, while it is

// Whether a control stands in the command line: the module has its
// option (offer() shows it) and the other controls use it (not disabled).
function on(id) {
  const el = $(id);
  const offered = el.closest('[data-option]');
  return !el.disabled && (offered === null || !offered.hidden);
}

// The command line that the controls stand for, as sobrel-utf8 takes it,
// for the text or, given a format (svg, html, png), for a picture: the
// picture's scale and background go with a picture only. The text itself
// is the command's standard input.
function args(format = '') {
  const a = ['-i', $('chr').value];
  const w = $('width').value.trim();
  if (w !== '') a.push('-w', w);
  if ($('align').value) a.push($('align').value);
  if ($('lines').checked) a.push('-n');
  if (on('pixels') && $('pixels').value) a.push('--pixels=' + $('pixels').value);
  if (on('ambiguous') && $('ambiguous').checked) a.push('--ambiguous=wide');
  if (on('kerning') && $('kerning').checked) a.push('-k');
  const sp = $('spacing').value.trim();
  if (on('spacing') && sp !== '') a.push('--spacing=' + sp);
  const paint = on('paint') ? $('paint').value : '';
  if (paint === 'color' && on('color')) a.push('--color=' + $('color').value.trim());
  if (paint === 'gradient' && on('gradient')) {
    a.push('--gradient=' + $('gradient').value.trim());
    if (on('gradient-dir') && $('gradient-dir').value) a.push('--gradient-dir=' + $('gradient-dir').value);
  }
  if (paint === 'rainbow') a.push('--rainbow');
  // A background fills a picture's clear dots, and in text those of each
  // row of a block.
  const b = $('background').value.trim();
  if (on('background') && b !== '') a.push('--background=' + b);
  if (format !== '') {
    a.push('-E', format);
    const s = $('scale').value.trim();
    if (on('scale') && s !== '') a.push('--scale=' + s);
  }
  return a;
}

// An argument as a POSIX shell reads it back: as it is when it holds
// nothing the shell treats apart, else in single quotes.
function shell(s) {
  return /^[\p{L}\p{N}_.,:=/+@%-][\p{L}\p{N}_.,:=/+@%#-]*$/u.test(s) ? s : `'${s.replace(/'/g, "'\\''")}'`;
}

// The command line the page runs, as a shell takes it: the text as the
// command's standard input, from printf, so that the line pasted into a
// terminal draws the same banner. A text too long to read in a line is
// left to a file.
function command_line(a, text) {
  const cmd = ['sobrel-utf8'].concat(a.map(shell)).join(' ');
  if (text.length > 200) return cmd + ' < FILE  (the text of the box, saved as FILE)';
  return `printf '%s' ${shell(text)} | ${cmd}`;
}

// The controls of a colour that the choice of colour leaves out are
// disabled, so that they stand in no command line.
function paint_controls() {
  const p = $('paint').value;
  $('color').disabled = p !== 'color';
  $('gradient').disabled = $('gradient-dir').disabled = p !== 'gradient';
}

function mib(n) {
  return (n / (1 << 20)).toFixed(n < 10 << 20 ? 1 : 0) + ' MiB';
}

// The 256 colours of a terminal as xterm draws them, by which the banner
// shows the command's escape codes: the sixteen of the names (the colours
// that the command's pictures give them too), the 6 x 6 x 6 cube and the
// 24 grays from 8 to 238.
const hex = (r, g, b) => '#' + [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('');
const palette = ['#000000', '#cd0000', '#00cd00', '#cdcd00', '#0000ee', '#cd00cd', '#00cdcd', '#e5e5e5',
                 '#7f7f7f', '#ff0000', '#00ff00', '#ffff00', '#5c5cff', '#ff00ff', '#00ffff', '#ffffff'];
const level = [0, 95, 135, 175, 215, 255];
for (let i = 0; i < 216; i++) palette.push(hex(level[Math.floor(i / 36)], level[Math.floor(i / 6) % 6], level[i % 6]));
for (let i = 0; i < 24; i++) palette.push(hex(8 + 10 * i, 8 + 10 * i, 8 + 10 * i));

// The colours that an SGR code with these parameters sets, into now (its
// fg and bg, '' for the terminal's own): a foreground by 30 to 37, 90 to
// 97, 38;5;N or 38;2;R;G;B, a background by 40 to 47, 100 to 107, 48;5;N
// or 48;2;R;G;B, both by the reset. False for any other code, which the
// page does not show.
function sgr_colour(params, now) {
  const n = params === '' ? [0] : params.split(';').map(Number);
  const one = n.length === 1 ? n[0] : -1;
  if (one === 0) {
    now.fg = now.bg = '';
    return true;
  }
  for (const [key, base, bright, ext] of [['fg', 30, 90, 38], ['bg', 40, 100, 48]]) {
    let c = null;
    if (one >= base && one <= base + 7) c = palette[one - base];
    else if (one >= bright && one <= bright + 7) c = palette[one - bright + 8];
    else if (n.length === 3 && n[0] === ext && n[1] === 5 && n[2] < 256) c = palette[n[2]];
    else if (n.length === 5 && n[0] === ext && n[1] === 2) c = hex(n[2] & 255, n[3] & 255, n[4] & 255);
    if (c !== null) {
      now[key] = c;
      return true;
    }
  }
  return false;
}

// The banner as HTML, its text escaped and every run of it that a code
// colours in a span of that colour, so that the banner reads as the
// text the command wrote, less its codes.
function coloured(text) {
  const esc = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
  const parts = text.split(/\x1b\[([0-9;]*)m/);
  let html = '';
  let open = false;
  const now = { fg: '', bg: '' };
  for (let i = 0; i < parts.length; i++) {
    if (i % 2 === 0) {
      html += parts[i].replace(/[&<>]/g, (c) => esc[c]);
      continue;
    }
    if (!sgr_colour(parts[i], now)) continue;
    if (open) html += '</span>';
    open = now.fg !== '' || now.bg !== '';
    if (open) html += `<span style="${now.fg ? `color:${now.fg};` : ''}${now.bg ? `background:${now.bg}` : ''}">`;
  }
  return open ? html + '</span>' : html;
}

// The text of a run's banner; one cut at the bound ends at its last
// whole row.
function text_of(r) {
  const text = new TextDecoder().decode(r.out);
  return r.total > r.out.length ? text.slice(0, text.lastIndexOf('\n') + 1) : text;
}

function show_text(r) {
  const text = text_of(r);
  shown = text;
  if (text.includes('\x1b')) $('banner').innerHTML = coloured(text);
  else $('banner').textContent = text;
  const rows = text.split('\n').length - 1;
  if (r.total > r.out.length)
    return `The banner is ${mib(r.total)}; the page shows and copies its first ${mib(r.out.length)}` +
      ` (${rows} rows)`;
  return `${rows} row${rows === 1 ? '' : 's'}, ${r.total} bytes`;
}

function show_picture(r, format) {
  if (picture_url !== null) URL.revokeObjectURL(picture_url);
  picture_url = null;
  $('picture').removeAttribute('src');
  if (r.total > r.out.length) return `The picture is ${mib(r.total)}; the page shows at most ${mib(picture_keep)}`;
  if (r.status !== 0 || r.total === 0) return 'No picture';
  picture_url = URL.createObjectURL(new Blob([r.out], { type: 'image/svg+xml' }));
  $('picture').src = picture_url;
  const head = new TextDecoder().decode(r.out.subarray(0, 400));
  const m = head.match(/width="(\d+)" height="(\d+)"/);
  return `A picture of ${m ? `${m[1]} by ${m[2]} pixels, ` : ''}${r.total} bytes of ${format.toUpperCase()}`;
}

// Draws the text, as text or as a picture, and says what the command
// said; start is when the change that asked for it came, for the time the
// page shows.
function redraw(start) {
  if (mod === null) return;
  const view = on('view') ? $('view').value : '';
  const a = args(view);
  $('line').textContent = command_line(a, $('text').value);
  copy_reset();
  const t0 = performance.now();
  from_browser.clear();
  const r = sobrel_draw(mod, a, $('text').value, view === '' ? keep : picture_keep);
  const run = performance.now() - t0;
  $('messages').textContent = r.err;
  $('messages').hidden = r.err === '';
  $('banner').hidden = view !== '';
  $('picture-box').hidden = view === '';
  let state = view === '' ? show_text(r) : show_picture(r, view);
  if (from_browser.size > 0)
    state += `; drawn from the browser's fonts: ${[...from_browser].map((c) => String.fromCodePoint(c)).join(' ')}`;
  if (r.status !== 0) state += `; the command's exit status is ${r.status}`;
  void document.body.offsetHeight;  // laid out before the time is taken
  const ms = performance.now() - start;
  $('state').textContent = `${state}. Drawn in ${ms.toFixed(1)} ms (the command ${run.toFixed(1)} ms).`;
  document.body.dataset.drawn = String(ms);
  document.body.dataset.run = String(run);
}

// The controls of options that the module does not have are hidden: a
// control shows once the module's table of options (sobrel_options) has
// its option, --name. A format that the module's -E list does not name
// cannot be saved; PNG, which the module keeps as rows for the browser's
// deflate to finish (png.js), always can.
function offer() {
  const text = (a) => new TextDecoder().decode(sobrel_draw(mod, a, '', 1 << 16).out);
  const names = new Set(sobrel_options(mod).map((o) => '--' + o.name));
  for (const el of document.querySelectorAll('[data-option]'))
    el.hidden = !names.has(el.dataset.option);
  const formats = text(['-E', 'list']).split('\n');
  for (const f of ['svg', 'html']) $(f).disabled = !formats.includes(f);
}

// The banner as a picture, the command's -E FORMAT over the same text and
// options, saved as a file. A picture larger than the bound is refused
// with its size, as the page cannot hold it. A PNG is the module's rows,
// deflated by the browser: the pixels of the command's -E png.
async function save(format) {
  if (format === 'png') mod._web_png(1);
  let r;
  try {
    r = sobrel_draw(mod, args(format), $('text').value, picture_keep);
  } finally {
    if (format === 'png') mod._web_png(0);
  }
  $('messages').textContent = r.err;
  $('messages').hidden = r.err === '';
  if (r.status !== 0) return;
  if (r.total > r.out.length) {
    $('messages').textContent = `The picture is ${mib(r.total)}; the page saves at most ${mib(picture_keep)}.`;
    $('messages').hidden = false;
    return;
  }
  let bytes = r.out;
  if (format === 'png') {
    const p = png_rows(mod);
    // The rows are a view of the module's memory: copied before the wait.
    p.data = p.data.slice();
    bytes = png_file(p, await png_deflate(p.data));
  }
  const types = { png: 'image/png', svg: 'image/svg+xml', html: 'text/html' };
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: types[format] }));
  link.download = 'banner.' + format;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The copy buttons and what each says when it has not just copied.
const copy_labels = { copy: 'Copy as text', 'copy-codes': 'Copy with colour codes' };
let copy_timer = null;
function copy_reset() {
  clearTimeout(copy_timer);
  for (const [id, label] of Object.entries(copy_labels)) $(id).textContent = label;
}

// Copies the banner as the command writes it in text, whichever view is
// shown: as the page shows it, without the colour codes, or (codes) with
// them, as a terminal is given them.
function copy(id, codes) {
  let text = on('view') && $('view').value !== '' ? text_of(sobrel_draw(mod, args(), $('text').value, keep)) : shown;
  if (!codes) text = text.replace(/\x1b\[[0-9;]*m/g, '');
  // The button says how the copy went for a moment, then is itself again;
  // a new banner clears it at once (redraw).
  const say = (what) => {
    copy_reset();
    $(id).textContent = what;
    copy_timer = setTimeout(copy_reset, 1500);
  };
  const done = () => say('Copied');
  if (navigator.clipboard) {
    navigator.clipboard.writeText(text).then(done, () => say('Copy failed'));
  } else {
    const t = document.createElement('textarea');
    t.value = text;
    document.body.append(t);
    t.select();
    document.execCommand('copy');
    t.remove();
    done();
  }
}

$('keep').textContent = mib(keep);
// A long text is drawn on a pause in typing rather than at every key
// typed in it: the run over a megabyte and the layout of its banner take
// tens of milliseconds, which a key should not wait for. A paste, or any
// other change, is drawn at once.
const long_text = 1 << 16, pause_ms = 150;
let pause_timer = null;
$('form').addEventListener('input', (e) => {
  paint_controls();
  clearTimeout(pause_timer);
  const typed = e.target === $('text') && /^(insertText|deleteContent)/.test(e.inputType ?? '');
  if (!typed || $('text').value.length < long_text) redraw(e.timeStamp);
  else pause_timer = setTimeout(() => redraw(performance.now()), pause_ms);
});
$('form').addEventListener('submit', (e) => e.preventDefault());
$('copy').addEventListener('click', () => copy('copy', false));
$('copy-codes').addEventListener('click', () => copy('copy-codes', true));
for (const f of ['svg', 'html', 'png']) $(f).addEventListener('click', () => save(f));
// A character that the built-in font lacks, drawn in the browser's fonts
// on a canvas of the cell it takes on a terminal (w by h pixels, at the
// size that fits it) for the module (glyph/fonts_web.cc): its dots, a
// byte a pixel, set where the drawing is more opaque than not; null where
// it draws nothing, or only the box of a character no font has (that of
// U+10FFFD, of private use, which no font draws), which stays 〓 as the
// native command's fallback leaves it. The characters drawn so are named
// on the page.
const glyph_canvas = document.createElement('canvas');
const nothing = new Map();  // by cell: the drawing of U+10FFFD
const glyphs = new Map();   // by character and cell: what was drawn, or null
const from_browser = new Set();
function browser_dots(cp, w, h) {
  const key = `${cp} ${w}x${h}`;
  if (!glyphs.has(key)) glyphs.set(key, browser_drawing(cp, w, h));
  const dots = glyphs.get(key);
  if (dots !== null) from_browser.add(cp);
  return dots;
}
function browser_drawing(cp, w, h) {
  glyph_canvas.width = w;
  glyph_canvas.height = h;
  const g = glyph_canvas.getContext('2d', { willReadFrequently: true });
  const draw = (s) => {
    g.clearRect(0, 0, w, h);
    let size = h, m;
    for (;; size--) {
      g.font = `${size}px sans-serif`;
      m = g.measureText(s);
      const tall = m.actualBoundingBoxAscent + m.actualBoundingBoxDescent;
      if (size <= 4 || (m.width <= w && tall <= h)) break;
    }
    // On the built-in font's baseline, two rows of sixteen up.
    const base = h - Math.floor(h / 8);
    g.fillStyle = '#000';
    g.fillText(s, Math.max(0, (w - m.width) / 2), Math.min(base, h - m.actualBoundingBoxDescent));
    const px = g.getImageData(0, 0, w, h).data;
    const dots = new Uint8Array(w * h);
    let any = false;
    for (let i = 0; i < w * h; i++) if ((dots[i] = px[4 * i + 3] >= 128 ? 1 : 0)) any = true;
    return any ? dots : null;
  };
  const dots = draw(String.fromCodePoint(cp));
  if (dots === null) return null;
  const cell = `${w}x${h}`;
  if (!nothing.has(cell)) nothing.set(cell, draw(String.fromCodePoint(0x10fffd)));
  const box = nothing.get(cell);
  if (box !== null && box.every((v, i) => v === dots[i])) return null;
  return dots;
}

sobrel_module().then((m) => {
  mod = m;
  mod.sobrel_glyph = browser_dots;
  offer();
  paint_controls();
  redraw(performance.now());
});
