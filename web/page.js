// page.js: the page's script: runs sobrel-utf8 over the text typed with the options chosen, at every change.
'use strict';

// The banner bytes the page keeps, shows and copies. A megabyte of kanji
// draws about 124 MB of banner, which no page shows; the run still goes
// over the whole text, so its status and messages are the command's.
// Chromium lays out a mebibyte of banner in about 0.2 s, four in 0.8 s
// (bench/README.md): a mebibyte is some 8,000 characters of text.
const keep = 1 << 20;

const $ = (id) => document.getElementById(id);
let mod = null;
let shown = '';  // the banner text shown, which the copy button copies

// The command line that the controls stand for, as sobrel-utf8 takes it.
// The text itself is the command's standard input.
function args() {
  const a = ['-i', $('chr').value];
  const w = $('width').value.trim();
  if (w !== '') a.push('-w', w);
  if ($('align').value) a.push($('align').value);
  if ($('lines').checked) a.push('-n');
  if (!$('pixels').closest('label').hidden && $('pixels').value) a.push('--pixels=' + $('pixels').value);
  if (!$('ambiguous').closest('label').hidden && $('ambiguous').checked) a.push('--ambiguous=wide');
  return a;
}

function mib(n) {
  return (n / (1 << 20)).toFixed(n < 10 << 20 ? 1 : 0) + ' MiB';
}

// Draws the text, and says what the command said; start is when the
// change that asked for it came, for the time the page shows.
function redraw(start) {
  if (mod === null) return;
  const t0 = performance.now();
  const r = sobrel_draw(mod, args(), $('text').value, keep);
  const run = performance.now() - t0;
  let text = new TextDecoder().decode(r.out);
  // A banner cut at the bound ends at its last whole row.
  if (r.total > r.out.length) text = text.slice(0, text.lastIndexOf('\n') + 1);
  shown = text;
  $('banner').textContent = text;
  $('messages').textContent = r.err;
  $('messages').hidden = r.err === '';
  const rows = text.split('\n').length - 1;
  let state = `${rows} row${rows === 1 ? '' : 's'}, ${r.total} bytes`;
  if (r.total > r.out.length)
    state = `The banner is ${mib(r.total)}; the page shows and copies its first ${mib(r.out.length)}` +
      ` (${rows} rows)`;
  if (r.status !== 0) state += `; the command's exit status is ${r.status}`;
  void $('banner').offsetHeight;  // laid out before the time is taken
  const ms = performance.now() - start;
  $('state').textContent = `${state}. Drawn in ${ms.toFixed(1)} ms (the command ${run.toFixed(1)} ms).`;
  document.body.dataset.drawn = String(ms);
  document.body.dataset.run = String(run);
}

// The controls of options that the module does not have are hidden: a
// control shows once the command's --help names its option, as --name=.
function offer() {
  const help = new TextDecoder().decode(sobrel_draw(mod, ['--help'], '', 1 << 16).out);
  for (const el of document.querySelectorAll('[data-option]'))
    el.hidden = !help.includes(el.dataset.option + '=');
}

// The banner as a picture, the command's -E FORMAT over the same text and
// options (and the colour chosen), saved as a file. A picture larger
// than the bound is refused with its size, as the page cannot hold it.
const picture_keep = 64 << 20;
function save(format) {
  const a = args().concat(['-E', format]);
  if (!$('color').closest('label').hidden) a.push('--color=' + $('color').value);
  const r = sobrel_draw(mod, a, $('text').value, picture_keep);
  $('messages').textContent = r.err;
  $('messages').hidden = r.err === '';
  if (r.status !== 0) return;
  if (r.total > r.out.length) {
    $('messages').textContent = `The picture is ${mib(r.total)}; the page saves at most ${mib(picture_keep)}.`;
    $('messages').hidden = false;
    return;
  }
  const type = format === 'png' ? 'image/png' : 'image/svg+xml';
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([r.out], { type }));
  link.download = 'banner.' + format;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function copy() {
  const done = () => { $('copy').textContent = 'Copied'; setTimeout(() => { $('copy').textContent = 'Copy as text'; }, 1500); };
  if (navigator.clipboard) {
    navigator.clipboard.writeText(shown).then(done, () => { $('copy').textContent = 'Copy failed'; });
  } else {
    const t = document.createElement('textarea');
    t.value = shown;
    document.body.append(t);
    t.select();
    document.execCommand('copy');
    t.remove();
    done();
  }
}

$('keep').textContent = mib(keep);
$('form').addEventListener('input', (e) => redraw(e.timeStamp));
$('form').addEventListener('submit', (e) => e.preventDefault());
$('copy').addEventListener('click', copy);
$('png').addEventListener('click', () => save('png'));
$('svg').addEventListener('click', () => save('svg'));
sobrel_module().then((m) => {
  mod = m;
  offer();
  redraw(performance.now());
});
