// page_test.js: the page in Debian's headless Chromium, served from the build on 127.0.0.1: what it draws against the native sobrel-utf8.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const common = require('./common.js');
const { serve, base: base_of, launch } = common;

const page_dir = process.env.SOBREL_PAGE;  // the built page folder
const ref = process.env.SOBREL_UTF8;        // the native command
const shot = process.env.SOBREL_SHOT;       // where the screenshot goes

// The command's output as the page shows it, as text.
function native(args, text) {
  const r = common.native(ref, args, text);
  return { ...r, out: r.out.toString('utf8') };
}

let server, browser, context, page, base;
const elsewhere = [];  // requests for anything not served by the page's own server

test.before(async () => {
  server = await serve(page_dir);
  base = base_of(server);
  browser = await launch(chromium);
  context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: base });
  page = await context.newPage();
  page.on('request', (r) => { if (!r.url().startsWith(base)) elsewhere.push(r.url()); });
  await page.goto(base);
  await page.waitForFunction(() => document.body.dataset.drawn !== undefined);
});

test.after(async () => {
  await browser?.close();
  server?.close();
});

// The controls set as a person sets them, and the command line they stand for.
async function choose({ text, chr = 'ﾛ', width = '', align = '', lines = false }) {
  await page.fill('#text', '');
  await page.fill('#chr', chr);
  await page.fill('#width', width);
  await page.selectOption('#align', align);
  await page.setChecked('#lines', lines);
  await page.click('#text');
  await page.keyboard.type(text);
  const args = ['-i', chr];
  if (width !== '') args.push('-w', width);
  if (align) args.push(align);
  if (lines) args.push('-n');
  return args;
}

async function drawn() {
  return page.evaluate(() => ({
    banner: document.getElementById('banner').textContent,
    messages: document.getElementById('messages').textContent,
    state: document.getElementById('state').textContent,
  }));
}

test('the page draws at first what the command draws', async () => {
  const text = await page.inputValue('#text');
  const d = await drawn();
  assert.strictEqual(d.banner, native(['-i', 'ﾛ'], text).out);
});

// Each row typed key by key, with options chosen: the banner read back
// equals the command's output; the command's messages and status show.
test('typed texts and options against the command', async () => {
  const rows = [
    { text: 'こんにちは、世界。', width: '60', align: '-c', lines: true },
    { text: '東京\n大阪\n\n「かな」っ', width: '70', align: '-r', lines: true },
    { text: 'sobrel ｻﾝﾌﾟﾙ ①', chr: '##' },
    { text: 'Latin words stay whole, 漢字は途中で。', chr: '■', width: '100' },
    { text: '絵文字😀', chr: '█' },              // a character the font lacks
    { text: 'abc', chr: '' },                   // a display text refused
    { text: 'abc', chr: 'a\u0301' },
    { text: 'abc', width: 'abc' },              // a width refused
    { text: 'abc', width: '0', align: '-c' },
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

test('the copy button copies the banner as text', async () => {
  const args = await choose({ text: '写し', width: '40' });
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('copy').textContent === 'Copied');
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), native(args, '写し').out);
});

// A megabyte pasted at once: the page keeps the first rows whole, says
// how large the banner is, and ends with the command's messages.
test('a megabyte pasted', async () => {
  await choose({ text: 'x' });
  const text = '東雲の空 sobrel ｻﾝﾌﾟﾙ ①😀\n'.repeat(30000);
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
  const help = native(['--help'], '').out;
  for (const opt of ['--pixels', '--ambiguous', '--export', '--color']) {
    const hidden = await page.locator(`[data-option="${opt}"]`).evaluate((el) => el.hidden);
    assert.strictEqual(hidden, !help.includes(opt + '='), opt);
  }
});

test('the page states its size and fetches nothing from elsewhere', async () => {
  const size = await page.textContent('#size');
  let bytes = 0;
  for (const f of fs.readdirSync(page_dir)) bytes += fs.statSync(path.join(page_dir, f)).size;
  assert.match(size, new RegExp(`This page is ${Math.round(bytes / 1024)} KiB`));
  assert.deepStrictEqual(elsewhere, []);
});

test('a screenshot to look at', async () => {
  await choose({ text: '東雲の空 sobrel', width: '120', align: '-c', lines: true });
  if (shot) await page.screenshot({ path: shot, fullPage: false });
});
