// page_test.js: the page in Debian's headless Chromium, served from the build on 127.0.0.1: what it draws against the native sobrel-utf8.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { spawnSync, execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');

const page_dir = process.env.SOBREL_PAGE;  // the built page folder
const ref = process.env.SOBREL_UTF8;        // the native command
const shot = process.env.SOBREL_SHOT;       // where the screenshot goes

function native(args, text) {
  const env = { ...process.env };
  delete env.COLUMNS;
  const r = spawnSync(ref, args, { input: text, env, maxBuffer: 1 << 30 });
  return { status: r.status, out: r.stdout.toString('utf8'), err: r.stderr.toString('utf8') };
}

// A static server of the page folder alone, on a port of its own.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
function serve() {
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://127.0.0.1').pathname) || 'index.html';
    const file = path.join(page_dir, name);
    if (!fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    res.end(fs.readFileSync(file));
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

let server, browser, context, page, base;
const elsewhere = [];  // requests for anything not served by the page's own server

test.before(async () => {
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}/`;
  const exe = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await chromium.launch({ executablePath: exe, headless: true, args });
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
  assert.ok(d.banner.length > 1 << 20 && d.banner.length < want.out.length);
  assert.match(d.state, /^The banner is \d+ MiB; the page shows and copies its first 4\.0 MiB/);
  assert.strictEqual(d.messages, want.err);
  assert.match(d.state, /exit status is 1/);
});

test('the controls of options the command lacks stay hidden', async () => {
  const help = native(['--help'], '').out;
  for (const opt of ['--pixels', '--ambiguous']) {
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
