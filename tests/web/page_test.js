// page_test.js: the page in Debian's headless Chromium, served from the build on 127.0.0.1: what it draws against the native sobrel-utf8.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const common = require('./common.js');
const { serve, base: base_of, launch } = common;

const page_dir = process.env.SOBREL_PAGE;  // the built page folder
const ref = process.env.SOBREL_UTF8;        // the native command
const python = process.env.SOBREL_PYTHON ?? '/usr/bin/python3';  // Debian's, which has PIL
const shot = process.env.SOBREL_SHOT;       // where the screenshot goes

// The command's output as the page shows it, as text.
function native(args, text) {
  const r = common.native(ref, args, text);
  return { ...r, out: r.out.toString('utf8') };
}

let server, browser, context, page, base;
// Requests for anything not served by the page's own server; the
// pictures it makes itself are blob: addresses of its own origin.
const elsewhere = [];
// Requests of its own server that found nothing (a favicon, say).
const missing = [];

test.before(async () => {
  server = await serve(page_dir);
  base = base_of(server);
  browser = await launch(chromium);
  context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: base });
  page = await context.newPage();
  page.on('request', (r) => {
    if (!r.url().startsWith(base) && !r.url().startsWith('blob:' + base)) elsewhere.push(r.url());
  });
  page.on('response', (r) => { if (r.status() === 404) missing.push(r.url()); });
  await page.goto(base);
  await page.waitForFunction(() => document.body.dataset.drawn !== undefined);
});

test.after(async () => {
  await browser?.close();
  server?.close();
});

// The controls set as a person sets them, and the command line they
// stand for, written here from the command's options (short forms where
// there are, so that a name the page gets wrong shows), for the text or,
// with a format, for a picture.
async function choose({ text, chr = 'ﾛ', width = '', align = '', lines = false, pixels = '',
                        wide = false, kern = false, spacing = '', paint = '', color = 'red',
                        gradient = 'red,yellow', down = false, view = '', scale = '', background = '' },
                      format = view) {
  await page.fill('#text', '');
  await page.fill('#chr', chr);
  await page.fill('#width', width);
  await page.selectOption('#align', align);
  await page.setChecked('#lines', lines);
  await page.selectOption('#pixels', pixels);
  await page.setChecked('#ambiguous', wide);
  await page.setChecked('#kerning', kern);
  await page.fill('#spacing', spacing);
  await page.selectOption('#paint', paint);
  if (paint === 'color') await page.fill('#color', color);
  if (paint === 'gradient') {
    await page.fill('#gradient', gradient);
    await page.selectOption('#gradient-dir', down ? 'down' : '');
  }
  await page.fill('#scale', scale);
  await page.fill('#background', background);
  await page.selectOption('#view', view);
  await page.click('#text');
  await page.keyboard.type(text);
  const args = ['-i', chr];
  if (width !== '') args.push('-w', width);
  if (align) args.push(align);
  if (lines) args.push('-n');
  if (pixels) args.push('-p', pixels);
  if (wide) args.push('--ambiguous', 'wide');
  if (kern) args.push('--kerning');
  if (spacing !== '') args.push('--spacing', spacing);
  if (paint === 'color') args.push('--color', color);
  if (paint === 'gradient') args.push('--gradient', gradient, '--gradient-dir', down ? 'down' : 'across');
  if (paint === 'rainbow') args.push('--rainbow');
  if (background) args.push('--background', background);
  if (format) {
    args.push('--export', format);
    if (scale) args.push('--scale', scale);
  }
  return args;
}

// A terminal's text less its SGR codes (ESC [ parameters m), as a page
// shows it.
const plain = (s) => s.replace(/\x1b\[[0-9;]*m/g, '');

async function drawn() {
  return page.evaluate(() => ({
    banner: document.getElementById('banner').textContent,
    messages: document.getElementById('messages').textContent,
    state: document.getElementById('state').textContent,
  }));
}

// A visitor's first look: line breaks kept and half blocks, which read
// as solid in a browser (the command's own defaults stay as they are).
test('the page draws at first what the command draws', async () => {
  const text = await page.inputValue('#text');
  const d = await drawn();
  assert.strictEqual(d.banner, native(['-i', 'ﾛ', '-n', '-p', 'half'], text).out);
});

// A character that the built-in font lacks comes from the browser's fonts,
// as the native command's comes from the fonts of the system: 😀 is
// drawn, not 〓, in its terminal cell of 16 dots, and named on the page;
// one that no font of the machine has (none in fontconfig's list, which
// the browser draws from) stays 〓, reported as the command reports it.
test('a character the built-in font lacks comes from the browser\'s fonts', async () => {
  const { execFileSync } = require('node:child_process');
  const has = (cp) => execFileSync('fc-list', [`:charset=${cp.toString(16)}`], { encoding: 'utf8' }) !== '';
  const args = await choose({ text: 'a😀b', chr: '#' });
  const d = await drawn();
  const lacking = native(args, 'a😀b');
  const rows = d.banner.split('\n').slice(0, 16);
  // Every row is 8 + 16 + 8 dots: a and b as the command draws them, 😀
  // between them with dots of its own, unlike the 〓 of the command
  // without a fallback.
  assert.ok(rows.every((r) => r.length === 32), JSON.stringify(rows));
  const middle = (s) => s.split('\n').slice(0, 16).map((r) => r.slice(8, 24)).join('\n');
  const ends = (s) => s.split('\n').slice(0, 16).map((r) => r.slice(0, 8) + r.slice(24)).join('\n');
  assert.strictEqual(ends(d.banner), ends(lacking.out));
  assert.match(middle(d.banner), /#/);
  assert.notStrictEqual(middle(d.banner), middle(lacking.out));
  assert.match(d.state, /drawn from the browser's fonts: 😀/);
  assert.strictEqual(d.messages, '');
  if (!has(0x20bb7)) {
    const args = await choose({ text: '𠮷', chr: '#' });
    const want = native(args, '𠮷');
    const e = await drawn();
    assert.strictEqual(e.banner, want.out);
    assert.strictEqual(e.messages, want.err);
  }
});

// The command line shown, pasted into a shell, draws the banner shown.
test('the command line shown is one a shell runs', async () => {
  const { execFileSync } = require('node:child_process');
  for (const r of [{ text: "東京 it's\n大阪", lines: true, width: '50' }, { text: 'a b', chr: '#', pixels: 'quad' },
                   { text: '' }]) {
    await choose(r);
    const line = await page.textContent('#line');
    assert.match(line, /^printf '%s' .* \| sobrel-utf8 /s, line);
    const env = { ...process.env, PATH: `${path.dirname(ref)}:${process.env.PATH}` };
    for (const v of ['COLUMNS', 'NO_COLOR', 'COLORTERM']) delete env[v];
    const out = execFileSync('sh', ['-c', line.replace('sobrel-utf8', 'sobrel-utf8 --no-fallback')], { env });
    assert.strictEqual(out.toString('utf8'), (await drawn()).banner, line);
  }
});

// Each row typed key by key, with options chosen: the banner read back
// equals the command's output; the command's messages and status show.
test('typed texts and options against the command', async () => {
  const rows = [
    { text: 'こんにちは、世界。', width: '60', align: '-c', lines: true },
    { text: '東京\n大阪\n\n「かな」っ', width: '70', align: '-r', lines: true },
    { text: 'sobrel ｻﾝﾌﾟﾙ ①', chr: '##' },
    { text: 'Latin words stay whole, 漢字は途中で。', chr: '■', width: '100' },
    { text: '絵文字\u{10FFFD}', chr: '█' },       // private use, no fallback's: 〓, reported
    { text: 'abc', chr: '' },                   // a display text refused
    { text: 'abc', chr: 'a\u0301' },
    { text: 'abc', width: 'abc' },              // a width refused
    { text: 'abc', width: '0', align: '-c' },
    { text: 'Hello World こんにちは', width: '60', kern: true, lines: true },
    { text: 'Hello World', pixels: 'half', kern: true, spacing: '3', align: '-r', width: '50' },
    { text: 'abc', spacing: '65' },             // a spacing refused
    { text: '' },                               // nothing to draw
  ];
  for (const r of rows) {
    const what = JSON.stringify(r);
    const args = await choose(r);
    const want = native(args, r.text);
    const d = await drawn();
    assert.strictEqual(d.banner, want.out, what);
    assert.strictEqual(d.messages, want.err, what);
    assert.strictEqual(d.state.includes(`exit status is ${want.status}`), want.status !== 0, what + ": " + d.state);
  }
});

// Clicks the copy button and waits until the page says the copy is made.
// A browser may refuse a write to the clipboard of a page that has lost
// its focus for a moment, as a loaded machine can make it; the page then
// says the copy failed, and the click is tried again. What the button
// says is caught as it changes, by an observer set before the click: it
// says it for 1.5 s only, which a poll of a page the browser throttles
// can miss, and then waited for a change that had come and gone.
async function copy(id = 'copy') {
  const label = id === 'copy' ? 'Copy as text' : 'Copy with colour codes';
  for (let i = 0; i < 3; i++) {
    await page.bringToFront();
    await page.evaluate((id) => {
      const b = document.getElementById(id);
      window.copySaid = new Promise((said) => {
        new MutationObserver((_, o) => { o.disconnect(); said(b.textContent); })
          .observe(b, { childList: true, characterData: true, subtree: true });
      });
    }, id);
    await page.click('#' + id);
    if ((await page.evaluate(() => window.copySaid)) === 'Copied') return;
    await page.waitForFunction(([id, label]) => document.getElementById(id).textContent === label, [id, label],
                               { timeout: 5000 }).catch(() => {});
  }
  assert.fail('the copy button did not copy: ' + (await page.textContent('#' + id)));
}

test('the copy button copies the banner as text', async () => {
  const args = await choose({ text: '写し', width: '40' });
  await copy();
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), native(args, '写し').out);
  // A new banner clears "Copied" at once.
  await page.click('#text');
  await page.keyboard.type('x');
  assert.strictEqual(await page.textContent('#copy'), 'Copy as text');
});

// The dense forms, ambiguous width and colour: the banner shows the
// command's text less its codes; the codes colour it, and the copy is the
// command's bytes, codes and all. The module has no COLORTERM, so its
// codes are of 256 colours.
test('dense forms and colours against the command', async () => {
  const rows = [
    { r: { text: 'こんにちは', pixels: 'half' } },
    { r: { text: '東京\n大阪', pixels: 'quad', width: '30', align: '-c', lines: true } },
    { r: { text: '点字で ok', pixels: 'braille', wide: true } },
    { r: { text: 'ｱｲｳ漢', pixels: 'half', wide: true, align: '-r', width: '70' } },
    // xterm's red for the name, the 256 colours' 208 (255, 135, 0) for
    // #ff8800: its red and blue are levels of the cube, and 0x88 = 136 is
    // nearest the level 135.
    { r: { text: '赤', paint: 'color', color: 'red' }, colours: ['rgb(205, 0, 0)'] },
    { r: { text: '橙', paint: 'color', color: '#ff8800', pixels: 'quad' }, colours: ['rgb(255, 135, 0)'] },
    { r: { text: '空', paint: 'color', color: 'bright-blue', chr: '##' }, colours: ['rgb(92, 92, 255)'] },
    { r: { text: '夕焼け', paint: 'gradient', gradient: 'red,yellow', pixels: 'half' }, many: true },
    { r: { text: '夕焼け', paint: 'gradient', gradient: '#000000,#0000ff', down: true }, many: true },
    { r: { text: '虹', paint: 'rainbow', pixels: 'braille' }, many: true },
    { r: { text: 'abc', paint: 'color', color: 'pinky' } },  // not a colour the command knows
    // A background behind the rows: xterm's blue for the name, and the
    // dots' own red in front of it.
    { r: { text: '背景', pixels: 'half', background: 'blue' }, grounds: ['rgb(0, 0, 238)'] },
    { r: { text: '赤', paint: 'color', color: 'red', background: '#ffff00' }, colours: ['rgb(205, 0, 0)'],
      grounds: ['rgb(255, 255, 0)'] },
    { r: { text: 'abc', paint: 'gradient', gradient: 'red' } },
    { r: { text: 'abc', pixels: 'half', chr: '' } },
  ];
  for (const { r, colours, many, grounds } of rows) {
    const what = JSON.stringify(r);
    const args = await choose(r);
    const want = native(args, r.text);
    const d = await drawn();
    assert.strictEqual(d.banner, plain(want.out), what);
    assert.strictEqual(d.messages, want.err, what);
    assert.strictEqual(d.state.includes(`exit status is ${want.status}`), want.status !== 0, what);
    // The set dots are all in coloured spans, and only they.
    const spans = await page.$$eval('#banner span', (els) => els.map((e) => ({
      colour: getComputedStyle(e).color, ground: getComputedStyle(e).backgroundColor, text: e.textContent })));
    const painted = (r.paint !== undefined || r.background !== undefined) && want.status === 0;
    assert.strictEqual(spans.length > 0, painted, what);
    if (painted) {
      const outside = await page.evaluate(() => {
        const b = document.getElementById('banner').cloneNode(true);
        for (const s of b.querySelectorAll('span')) s.remove();
        return b.textContent;
      });
      assert.match(outside, /^[ \n]*$/, what + ': dots outside the colours');
      // The colours of the set dots, the spans that hold some; a span of
      // a background alone holds clear dots too.
      const seen = [...new Set(spans.filter((s) => /\S/.test(s.text)).map((s) => s.colour))];
      if (colours) assert.deepStrictEqual(seen, colours, what);
      if (grounds) assert.deepStrictEqual([...new Set(spans.map((s) => s.ground))], grounds, what);
      if (many) assert.ok(seen.length > 2, what + `: ${seen.length} colours`);
    }
    // Copied as text, as the page shows it, and with the command's codes.
    await copy();
    assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), plain(want.out), what + ': the copy');
    await copy('copy-codes');
    assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), want.out,
                       what + ': the copy with codes');
    await page.waitForFunction(() => document.getElementById('copy-codes').textContent === 'Copy with colour codes');
  }
});

// The buttons save the command's -E svg and -E html bytes for the
// page's options, picture options too, in either view, and its -E png's
// pixels.
test('Save SVG, Save HTML and Save PNG save the command\'s pictures', async () => {
  const rows = [
    { text: 'こんにちは' },
    { text: '東雲の空\nsobrel', lines: true, align: '-c', width: '200', scale: '3', background: 'white' },
    { text: '虹色', paint: 'rainbow', pixels: 'half', scale: '1' },
    { text: '夕焼け', paint: 'gradient', gradient: 'blue,#00ff00,red', down: true, view: 'svg' },
    { text: '', scale: '2' },  // no text: an empty picture
  ];
  for (const r of rows) {
    for (const format of ['svg', 'html']) {
      const what = `${JSON.stringify(r)} as ${format}`;
      const args = await choose(r, format);
      const [dl] = await Promise.all([page.waitForEvent('download'), page.click('#' + format)]);
      assert.strictEqual(dl.suggestedFilename(), 'banner.' + format, what);
      const got = fs.readFileSync(await dl.path());
      const want = common.native(ref, args, r.text);
      assert.strictEqual(want.status, 0, what);
      assert.ok(got.equals(want.out), what + ': the saved bytes differ from the command\'s');
    }
  }
  // A PNG, which the browser deflates: decoded by PIL, the pixels and
  // size of the command's -E png.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sobrel-page-png-'));
  try {
    const pairs = [];
    for (const [i, r] of rows.entries()) {
      const args = await choose(r, 'png');
      const [dl] = await Promise.all([page.waitForEvent('download'), page.click('#png')]);
      assert.strictEqual(dl.suggestedFilename(), 'banner.png');
      const want = common.native(ref, args, r.text);
      assert.strictEqual(want.status, 0, JSON.stringify(r) + ': ' + want.err);
      fs.writeFileSync(path.join(dir, `${i}.want.png`), want.out);
      fs.copyFileSync(await dl.path(), path.join(dir, `${i}.got.png`));
      pairs.push([`${i}.want.png`, `${i}.got.png`]);
    }
    assert.strictEqual(common.png_differs(python, dir, pairs), null);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  // A picture the command refuses is not saved, and its message shows.
  const args = await choose({ text: 'abc', scale: '0' }, 'svg');
  let saved = false;
  page.once('download', () => { saved = true; });
  await page.click('#svg');
  const want = native(args, 'abc');
  assert.strictEqual(want.status, 1);
  assert.strictEqual((await drawn()).messages, want.err);
  assert.strictEqual(saved, false);
});

// The page's picture as Chromium draws it, in a screenshot, against the
// command's -E png for the same options: both decoded by the browser
// into canvases over the page's white, and compared pixel by pixel.
test('the picture shown is the command\'s PNG, pixel for pixel', async () => {
  const rows = [
    { text: 'こんにちは sobrel', view: 'svg', scale: '3' },
    { text: '東雲\nｻﾝﾌﾟﾙ', view: 'svg', lines: true, align: '-r', width: '150', paint: 'rainbow', scale: '2' },
    { text: '夕焼け', view: 'svg', paint: 'gradient', gradient: 'red,#0000ff', down: true, background: '#ffe0a0' },
    { text: '点', view: 'svg', pixels: 'braille', paint: 'color', color: 'green', scale: '5' },
  ];
  for (const r of rows) {
    const what = JSON.stringify(r);
    const args = await choose(r, 'png');
    const want = common.native(ref, args, r.text);
    assert.strictEqual(want.status, 0, what + ': ' + want.err);
    await page.waitForFunction(() => {
      const img = document.getElementById('picture');
      return img.src !== '' && img.complete && img.naturalWidth > 0;
    });
    // The picture as laid out, which Chromium puts on whole pixels: the
    // element's own screenshot would take in a row more where its box
    // starts between two.
    const box = await page.locator('#picture').boundingBox();
    const shot = await page.screenshot({ clip: { x: Math.round(box.x), y: Math.round(box.y),
                                                 width: box.width, height: box.height } });
    const diff = await page.evaluate(async ([a, b]) => {
      const pixels = async (b64, w, h) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = w || img.naturalWidth;
        c.height = h || img.naturalHeight;
        const g = c.getContext('2d');
        g.fillStyle = '#ffffff';
        g.fillRect(0, 0, c.width, c.height);
        g.drawImage(img, 0, 0);
        return { w: img.naturalWidth, h: img.naturalHeight, data: g.getImageData(0, 0, c.width, c.height).data };
      };
      const want = await pixels(a);
      const got = await pixels(b, want.w, want.h);
      let bad = 0, set = 0;
      for (let i = 0; i < want.data.length; i += 4) {
        if (want.data[i] !== 255 || want.data[i + 1] !== 255 || want.data[i + 2] !== 255) set++;
        for (let k = 0; k < 3; k++)
          if (want.data[i + k] !== got.data[i + k]) { bad++; break; }
      }
      return { size: [want.w, want.h], shot: [got.w, got.h], bad, set };
    }, [want.out.toString('base64'), shot.toString('base64')]);
    assert.deepStrictEqual(diff.shot, diff.size, what + ': the screenshot\'s size');
    assert.ok(diff.set > 0, what + ': nothing drawn');
    assert.strictEqual(diff.bad, 0, what + `: ${diff.bad} pixels differ`);
  }
  await page.selectOption('#view', '');
});

// A megabyte pasted at once: the page keeps the first rows whole, says
// how large the banner is, and ends with the command's messages.
test('a megabyte pasted', async () => {
  await choose({ text: 'x' });
  const text = '東雲の空 sobrel ｻﾝﾌﾟﾙ ①\u{10FFFD}\n'.repeat(30000);
  await page.evaluate((t) => {
    const el = document.getElementById('text');
    el.value = t;
    el.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
  }, text);
  const want = native(['-i', 'ﾛ'], text);
  const d = await drawn();
  assert.ok(want.out.startsWith(d.banner) && d.banner.endsWith('\n'), 'the banner is the start of the command\'s');
  // Whole rows up to the bound of a mebibyte, less than one row short.
  const kept = Buffer.byteLength(d.banner);
  assert.ok(kept <= 1 << 20 && kept > (1 << 20) - 1000, `${kept} bytes kept`);
  assert.match(d.state, /^The banner is \d+ MiB; the page shows and copies its first 1\.0 MiB/);
  assert.strictEqual(d.messages, want.err);
  assert.match(d.state, /exit status is 1/);
});

test('the controls of options the command lacks stay hidden', async () => {
  const help = native(['--help'], '').out.toString('utf8');
  const shown = await page.$$eval('[data-option]', (els) => els.map((el) => [el.dataset.option, el.hidden]));
  // An option of the help is its name, then its value after = or, when
  // it takes none, a space.
  const offered = (opt) => help.includes(opt + '=') || help.includes(opt + ' ');
  for (const [opt, hidden] of shown) assert.strictEqual(hidden, !offered(opt), opt);
});

// The page anew in a window of its own, width by height, with text
// typed, once it has drawn it.
async function page_of(width, height, text) {
  const p = await context.newPage();
  await p.setViewportSize({ width, height });
  await p.goto(base);
  await p.waitForFunction(() => document.body.dataset.drawn !== undefined);
  await p.fill('#text', text);
  await p.dispatchEvent('#text', 'input');
  return p;
}

// A phone's screen of 390 pixels: the page does not scroll sideways,
// however wide the banner; the banner scrolls in its own box.
test('no sideways scroll on a phone', async () => {
  const phone = await page_of(390, 844, '');
  await phone.fill('#width', '0');
  await phone.fill('#text', '東雲の空はとても長い一行のテキスト');
  await phone.dispatchEvent('#text', 'input');
  const w = await phone.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
  assert.ok(w[0] <= w[1], `the page is ${w[0]} pixels wide in a screen of ${w[1]}`);
  await phone.close();
});

test('the page states its size and fetches nothing from elsewhere', async () => {
  const size = await page.textContent('#size');
  let bytes = 0;
  for (const f of fs.readdirSync(page_dir)) bytes += fs.statSync(path.join(page_dir, f)).size;
  // The page counts its index.html before its figures are written in, a
  // few bytes off: its figure is within a KiB of the files' own.
  const stated = Number(/This page is (\d+) KiB/.exec(size)[1]);
  assert.ok(Math.abs(stated - bytes / 1024) < 1, `${stated} KiB stated, ${bytes} bytes served`);
  assert.deepStrictEqual(elsewhere, []);
  assert.deepStrictEqual(missing, []);
});

// The README's screenshot of the page (examples/page.png) is the page as
// it draws now: a visitor's first look at a text of its own, in a window
// of 1000 by 720, the line of the times hidden, as they change from run
// to run. Compared by PIL with the file: the same size, and at most 1 %
// of its pixels other, which the anti-aliasing of a font may make; with
// SOBREL_SHOT_UPDATE=1 the file is written anew instead.
test('the README\'s screenshot is the page as it is', async () => {
  const readme_shot = path.join(__dirname, '..', '..', 'examples', 'page.png');
  const look = await page_of(1000, 720, '東雲の空\nsobrel');
  await look.addStyleTag({ content: '#state { visibility: hidden; }' });
  const png = await look.screenshot({ fullPage: false });
  await look.close();
  if (shot) fs.writeFileSync(shot, png);
  if (process.env.SOBREL_SHOT_UPDATE === '1') {
    fs.writeFileSync(readme_shot, png);
    return;
  }
  assert.ok(fs.existsSync(readme_shot), 'no examples/page.png: SOBREL_SHOT_UPDATE=1 writes it');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sobrel-shot-'));
  try {
    fs.writeFileSync(path.join(dir, 'now.png'), png);
    const script = `
import sys
from PIL import Image, ImageChops
a = Image.open(sys.argv[1]).convert("RGB"); b = Image.open(sys.argv[2]).convert("RGB")
if a.size != b.size: sys.exit(f"the page is {b.size}, examples/page.png {a.size}")
d = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
other = sum(d.histogram()[255:])
if other > 0.01 * a.size[0] * a.size[1]: sys.exit(f"{other} pixels differ from examples/page.png")
`;
    const r = require('node:child_process').spawnSync(python, ['-c', script, readme_shot, path.join(dir, 'now.png')]);
    assert.strictEqual(r.status, 0, r.stderr.toString() + ' (SOBREL_SHOT_UPDATE=1 writes it anew)');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
